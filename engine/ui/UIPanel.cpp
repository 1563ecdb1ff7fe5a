/*
 * Works out how a panel fades, clips and constrains what lies under it. Find walks up the
 * hierarchy to the nearest enabled panel, and parentPanel repeats that walk from above, so alpha
 * and visibility build up from panel to panel. Constraining turns widget bounds into an offset in
 * the panel's space, converts it to the space of the target's parent, and applies it at once or
 * through a spring.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/Spring.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

void UIPanel::Awake() { rect_ = EnsureRect(gameObject()); }

UIPanel* UIPanel::Find(const Transform* t) {
    for (; t; t = t->parent())
        if (auto* p = t->GetComponent<UIPanel>(); p && p->enabled()) return p;
    return nullptr;
}

UIPanel* UIPanel::parentPanel() const {
    const Transform* p = transform()->parent();
    return p ? Find(p) : nullptr;
}

float UIPanel::finalAlpha() const {
    float a = alpha_;
    // Disabled panels above add no factor, because parentPanel skips them: 0.5 here under an
    // enabled 0.5 gives 0.25.
    for (const UIPanel* p = parentPanel(); p; p = p->parentPanel()) a *= p->alpha_;
    return a;
}

ClipRegion UIPanel::clipRegion() const {
    return {rect_ ? rect_->rect() : engine::Rect{}, softness_};
}

engine::Rect UIPanel::constrainRegion() const {
    engine::Rect r = rect_ ? rect_->rect() : engine::Rect{};
    // Softness is taken off both sides: a width of 200 with softness 10 leaves 180, starting 10
    // further in.
    if (clipping_ == UIClipping::SoftClip) {
        r.x += softness_.x;
        r.y += softness_.y;
        r.width -= 2.0f * softness_.x;
        r.height -= 2.0f * softness_.y;
    }
    return r;
}

bool UIPanel::IsVisible(const glm::vec3& worldPoint) const {
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        // A panel that does not clip is passed over, but the walk goes on to those above it.
        // Points exactly on an edge count as inside.
        if (!p->clips()) continue;
        const glm::vec3 local = p->transform()->InverseTransformPoint(worldPoint);
        const engine::Rect r = p->clipRegion().rect;
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
    }
    return true;
}

glm::vec2 ConstrainRect(glm::vec2 min, glm::vec2 max, glm::vec2 areaMin, glm::vec2 areaMax) {
    glm::vec2 offset{0.0f};
    for (int i = 0; i < 2; ++i) {
        const float content = max[i] - min[i], area = areaMax[i] - areaMin[i];
        if (content > area) {
            // Larger content must cover the area: let it reach past both sides by the difference.
            const float diff = content - area;
            // Content 20..170 in an area 0..100 gives a difference of 50 and an area of -50..150;
            // the offset is then -20, and the content ends at 0..150, covering the area.
            areaMin[i] -= diff;
            areaMax[i] += diff;
        }
        if (min[i] < areaMin[i]) offset[i] += areaMin[i] - min[i];
        if (max[i] > areaMax[i]) offset[i] -= max[i] - areaMax[i];
    }
    return offset;
}

glm::vec2 UIPanel::CalculateConstrainOffset(glm::vec2 min, glm::vec2 max) const {
    const engine::Rect r = constrainRegion();
    return ConstrainRect(min, max, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()});
}

bool UIPanel::ConstrainTargetToBounds(Transform* target, bool immediate) {
    if (!target) return false;
    const UIBounds b = CalculateRelativeWidgetBounds(transform(), target);
    if (b.empty) return false;
    const glm::vec2 offset = CalculateConstrainOffset({b.min.x, b.min.y}, {b.max.x, b.max.y});
    if (glm::dot(offset, offset) < 1e-6f) return false;
    // The offset is in this panel's space; the target moves in its parent's.
    const glm::vec3 worldFrom = transform()->TransformPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 worldTo = transform()->TransformPoint({offset, 0.0f});
    const Transform* parent = target->parent();
    // Subtracting two converted points cancels the parents' positions and leaves the rotated and
    // scaled movement.
    const glm::vec3 d = parent ? parent->InverseTransformPoint(worldTo) - parent->InverseTransformPoint(worldFrom)
                               : worldTo - worldFrom;
    const glm::vec3 goal = target->localPosition() + glm::vec3(d.x, d.y, 0.0f);
    if (immediate) {
        SpringPosition::Stop(target->gameObject());
        target->setLocalPosition(goal);
    } else {
        SpringPosition::Begin(target->gameObject(), goal, 13.0f);
    }
    return true;
}

}  // namespace engine::ui
