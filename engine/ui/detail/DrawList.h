#pragma once
// A root's widgets in draw order, and its hit areas in raycast order, rebuilt in each Layout
// phase from one walk of the tree. Panels are ordered by depth, then hierarchy; the widgets of a
// panel by depth, then hierarchy. Entries are handles, so an object destroyed after the walk is
// skipped, never touched.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Rect.h"
#include "engine/ui/Geometry.h"

namespace engine {
class DrawBatch;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class UICollider;
class UIPanel;
class UIRoot;
class UIWidget;
}  // namespace engine::ui

namespace engine::ui::detail {

class DrawList {
public:
    /// Walks the root's tree: builds geometry where it is out of date and orders everything.
    void Rebuild(UIRoot& root);
    /// Adds every visible quad to the camera pass.
    void Render(DrawBatch& batch) const;

    struct Hit {
        GameObject* object = nullptr;  ///< the collider's object; valid during the current call only
        glm::vec2 localPoint{0.0f};    ///< the point in the object's local space
    };
    /// The topmost enabled collider under a world point, respecting clipping.
    std::optional<Hit> Raycast(const glm::vec3& worldPoint) const;
    /// Every collider under the point, topmost first.
    std::vector<Hit> RaycastAll(const glm::vec3& worldPoint) const;

    std::size_t widgetCount() const { return widgets_.size(); }

private:
    struct PanelEntry {
        Ref<UIPanel> panel;  ///< null for the root's own level
        int depth = 0;
        int order = 0;       ///< position among panels after sorting
        float alpha = 1.0f;
        int clipOwner = -1;  ///< index of the nearest clipping entry at or above, -1 for none
        ClipRegion clip;     ///< in the clip owner's local space (ancestor clips intersected)
        glm::mat4 clipToWorld{1.0f};
        glm::mat4 worldToClip{1.0f};
    };
    struct WidgetEntry {
        Ref<UIWidget> widget;
        int panel = 0;
        int depth = 0;
        std::uint32_t sequence = 0;
    };
    struct HitEntry {
        Ref<UICollider> collider;
        int panel = 0;
        int depth = 0;
        std::uint32_t sequence = 0;
    };

    struct WalkState;
    int Walk(const Transform& t, int panel, WalkState& state);
    std::vector<Hit> Hits(const glm::vec3& worldPoint, bool firstOnly) const;

    std::vector<PanelEntry> panels_;
    std::vector<WidgetEntry> widgets_;  ///< draw order
    std::vector<HitEntry> hits_;        ///< raycast order, topmost last
};

}  // namespace engine::ui::detail
