/*
 * Sets a rect's size from its content or from a width to height ratio. SetDirty queues the rect
 * for layout, and the per-axis methods then write the sizes.
 */
#include "engine/ui/Fitters.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/detail/UISystem.h"

namespace engine::ui {

void ContentSizeFitter::SetDirty() {
    if (UIRect* r = EnsureRect(gameObject()); r && isActiveAndEnabled()) detail::UISystem::MarkLayoutDirty(r);
}

// Axis 0 is the width; any other value is treated as the height.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    UIRect* r = GetComponent<UIRect>();
    if (!r) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                                : LayoutUtility::GetPreferredSize(gameObject(), axis);
    if (axis == 0) r->SetWidth(size);
    else r->SetHeight(size);
}

void AspectRatioFitter::SetDirty() {
    if (UIRect* r = EnsureRect(gameObject()); r && isActiveAndEnabled()) detail::UISystem::MarkLayoutDirty(r);
}

void AspectRatioFitter::SetLayoutHorizontal() {
    UIRect* r = GetComponent<UIRect>();
    // A ratio of zero or less is ignored, which also keeps the divisions below valid.
    if (!r || aspectRatio <= 0.0f) return;
    switch (aspectMode) {
        case AspectMode::HeightControlsWidth: r->SetWidth(r->height() * aspectRatio); break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const UIRect* parent = r->parentRect();
            if (!parent) return;
            const glm::vec2 ps = parent->size();
            // Fit: the largest rectangle of the ratio inside the parent; envelope: the smallest around it.
            const bool parentWider = ps.y > 0.0f && ps.x / ps.y > aspectRatio;
            const bool byHeight = aspectMode == AspectMode::FitInParent ? parentWider : !parentWider;
            // Parent 400x200 with ratio 1.5: 2 > 1.5, so fitting goes by height and gives 300x200,
            // while enveloping goes by width and gives 400x266.7.
            const glm::vec2 size = byHeight ? glm::vec2(ps.y * aspectRatio, ps.y) : glm::vec2(ps.x, ps.x / aspectRatio);
            r->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            // Centres the result: 300x200 in 400x200 gives offsets (50,0) and (-50,0).
            r->SetOffsets((ps - size) * 0.5f, (size - ps) * 0.5f);
            break;
        }
        default: break;
    }
}

// Handles only the mode that derives height from width; the other modes are done in the horizontal
// step.
void AspectRatioFitter::SetLayoutVertical() {
    UIRect* r = GetComponent<UIRect>();
    if (!r || aspectRatio <= 0.0f) return;
    if (aspectMode == AspectMode::WidthControlsHeight) r->SetHeight(r->width() / aspectRatio);
}

}  // namespace engine::ui
