#pragma once
// Which of the toolkit's own components an object carries, for the per-frame walks. What a
// component type can be cast to is worked out once per type, so an object's components cost a
// table look-up each instead of a failed dynamic_cast per part asked for.

#include "engine/core/GameObject.h"

namespace engine::ui {
class UICollider;
class UIPanel;
class UIRect;
class UIWidget;
}  // namespace engine::ui

namespace engine::ui::detail {

class UIParts {
public:
    explicit UIParts(const GameObject& go);

    // Each is GetComponent's answer at the time of the call; the look-up is skipped when no
    // component of the object can be one.
    UIRect* rect() const;
    UIWidget* widget() const;
    UIPanel* panel() const;
    UICollider* collider() const;

    enum Kind : unsigned { kRect = 1u, kWidget = 2u, kPanel = 4u, kCollider = 8u };
    /// The kinds a component's own type can be cast to.
    static unsigned KindsOf(const Component& c);

private:
    template <class T>
    T* Get(Kind kind) const;

    const GameObject& go_;
    unsigned kinds_ = 0;
};

}  // namespace engine::ui::detail
