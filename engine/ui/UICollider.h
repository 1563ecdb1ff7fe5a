#pragma once
// UICollider: makes an interface object a target of pointer input. Its hit area is the object's
// rectangle grown by a padding; switching the collider off (its enabled flag) lets the pointer
// reach what lies beneath, as drag-and-drop does with the item being dragged. Objects without an
// enabled collider are invisible to the event system, and taps on them fall through to the board.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UICollider final : public Behaviour {
public:
    static void Describe(assets::TypeBuilder<UICollider>& t);

    /// Extra units around the rectangle: left, bottom, right, top (negative values shrink it).
    glm::vec4 padding() const { return padding_; }
    void setPadding(glm::vec4 p) { padding_ = p; }
    /// Whether a point in the object's local space is inside the hit area.
    bool Contains(glm::vec2 localPoint) const;

private:
    glm::vec4 padding_{0.0f};
};

/// The collider on the object, added when missing.
UICollider* EnsureCollider(GameObject* go);

}  // namespace engine::ui
