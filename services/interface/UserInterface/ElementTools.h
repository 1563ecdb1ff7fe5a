#pragma once
// Small tools of the kit's components on interface elements: a rectangle's size delta (offsetMax -
// offsetMin: its size beyond the anchors' span) and anchored position (its pivot relative to the
// anchors' point at the pivot), as templates give them; the margins of an element stretched inside
// its parent; showing and hiding a part.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace VelmoraNet::UserInterface {

inline glm::vec2 SizeDelta(const engine::ui::UIRect& r) { return r.offsetMax() - r.offsetMin(); }
inline glm::vec2 AnchoredPosition(const engine::ui::UIRect& r) { return r.offsetMin() + SizeDelta(r) * r.pivot(); }

inline void SetSizeDelta(engine::ui::UIRect& r, glm::vec2 sizeDelta) {
    const glm::vec2 min = AnchoredPosition(r) - sizeDelta * r.pivot();
    r.SetOffsets(min, min + sizeDelta);
}

inline void SetAnchoredPosition(engine::ui::UIRect& r, glm::vec2 position) {
    const glm::vec2 size = SizeDelta(r);
    const glm::vec2 min = position - size * r.pivot();
    r.SetOffsets(min, min + size);
}

/// Anchors the element at one point of its parent with the given pivot and anchored position,
/// keeping its size.
inline void SetPointPlacement(engine::ui::UIRect& r, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position) {
    const glm::vec2 size = r.size();
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    const glm::vec2 min = position - size * pivot;
    r.SetOffsets(min, min + size);
}

/// Left, bottom, right, top insets of an element inside its parent's rectangle: its offsets when
/// it is stretched over the parent (the margins of a text area or a content container).
struct Margins {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return bottom + top; }
};

inline Margins MarginsInParent(const engine::ui::UIRect& r) {
    const glm::vec2 min = r.offsetMin(), max = r.offsetMax();
    return {min.x, min.y, -max.x, -max.y};
}

/// Activates or deactivates the part's object; nothing for a missing part.
inline void SetShown(const engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace VelmoraNet::UserInterface
