/*
 * Places a rectangle inside its parent's from anchors (fractions of the parent), offsets from them
 * and a pivot, and writes the result to the transform. The setters change those inputs and end in
 * Apply, which computes the edges and, when the size changes, tells listeners and places the
 * children again. Adopt works the other way: it folds a position written straight to the transform
 * into the offsets, so it has to run before offsets are read or changed. Validate catches changes
 * of the parent that did not arrive through that cascade.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/detail/UISystem.h"

namespace engine::ui {
namespace {

struct PresetAnchors {
    glm::vec2 min, max;
};

// Equal min and max on an axis pin the rectangle to a point; different ones stretch it with the
// parent. Y grows upwards, so 1 is the top edge.
PresetAnchors AnchorsOf(AnchorPreset p) {
    switch (p) {
        case AnchorPreset::TopLeft: return {{0, 1}, {0, 1}};
        case AnchorPreset::TopCenter: return {{0.5f, 1}, {0.5f, 1}};
        case AnchorPreset::TopRight: return {{1, 1}, {1, 1}};
        case AnchorPreset::MiddleLeft: return {{0, 0.5f}, {0, 0.5f}};
        case AnchorPreset::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}};
        case AnchorPreset::MiddleRight: return {{1, 0.5f}, {1, 0.5f}};
        case AnchorPreset::BottomLeft: return {{0, 0}, {0, 0}};
        case AnchorPreset::BottomCenter: return {{0.5f, 0}, {0.5f, 0}};
        case AnchorPreset::BottomRight: return {{1, 0}, {1, 0}};
        case AnchorPreset::StretchTop: return {{0, 1}, {1, 1}};
        case AnchorPreset::StretchMiddle: return {{0, 0.5f}, {1, 0.5f}};
        case AnchorPreset::StretchBottom: return {{0, 0}, {1, 0}};
        case AnchorPreset::StretchLeft: return {{0, 0}, {0, 1}};
        case AnchorPreset::StretchCenter: return {{0.5f, 0}, {0.5f, 1}};
        case AnchorPreset::StretchRight: return {{1, 0}, {1, 1}};
        case AnchorPreset::StretchAll: return {{0, 0}, {1, 1}};
    }
    // Reached by a value outside the enum, such as a cast number; it is treated as centred.
    return {{0.5f, 0.5f}, {0.5f, 0.5f}};
}

}  // namespace

UIRect* EnsureRect(GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<UIRect>()) return r;
    return go->AddComponent<UIRect>();
}

void UIRect::Awake() {
    Apply();
}

void UIRect::OnEnable() {
    Apply();
    detail::UISystem::MarkLayoutDirtyAbove(transform());
}

void UIRect::OnDisable() { detail::UISystem::MarkLayoutDirtyAbove(transform()); }

// Compares the transform with the place Apply last wrote. If that was x 10 and the transform is
// now at 15, both offsets grow by 5: the rectangle moves and keeps its size. Before the first
// Apply there is no written place to compare with, so nothing is adopted.
void UIRect::Adopt() const {
    if (!applied_) return;
    const glm::vec3 p = transform()->localPosition();
    if (p.x == written_.x && p.y == written_.y) return;
    const glm::vec2 delta = glm::vec2(p.x, p.y) - written_;
    offsetMin_ += delta;
    offsetMax_ += delta;
    written_ = {p.x, p.y};
}

glm::vec2 UIRect::offsetMin() const {
    Adopt();
    return offsetMin_;
}

glm::vec2 UIRect::offsetMax() const {
    Adopt();
    return offsetMax_;
}

UIRect* UIRect::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->GetComponent<UIRect>() : nullptr;
}

engine::Rect UIRect::ParentLocalRect() const {
    const UIRect* p = parentRect();
    return p ? p->rect() : engine::Rect{};
}

// Measured from the pivot, which is the transform's origin: a width of 100 with pivot 0.25 runs
// from -25 to 75.
engine::Rect UIRect::rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

void UIRect::Apply() {
    Adopt();
    const UIRect* parent = parentRect();
    const engine::Rect pr = parent ? parent->rect() : engine::Rect{};
    // Remembers what this placement was based on, so that Validate can tell when the parent has
    // changed.
    parentId_ = parent ? parent->GetInstanceID() : 0;
    parentSize_ = pr.size();
    parentPivot_ = parent ? parent->pivot() : glm::vec2(0.0f);

    // The parent's edges are relative to its own pivot, as is this local position. In a parent 200
    // wide with a centred pivot, anchors 0.25 and 0.75 with zero offsets give edges -50 and 50.
    const float left = pr.x + anchorMin_.x * pr.width + offsetMin_.x;
    const float right = pr.x + anchorMax_.x * pr.width + offsetMax_.x;
    const float bottom = pr.y + anchorMin_.y * pr.height + offsetMin_.y;
    const float top = pr.y + anchorMax_.y * pr.height + offsetMax_.y;
    const glm::vec2 size{right - left, top - bottom};
    const glm::vec2 at{left + pivot_.x * size.x, bottom + pivot_.y * size.y};

    Transform* t = transform();
    glm::vec3 p = t->localPosition();
    const bool moved = !applied_ || p.x != at.x || p.y != at.y;
    if (p.x != at.x || p.y != at.y) t->setLocalPosition({at.x, at.y, p.z});
    // Recorded before any listener runs, so a nested call to Adopt doesn't mistake this move for
    // one made from outside.
    written_ = at;
    applied_ = true;
    if (moved) ++version_;
    // A move alone needs no cascade, since children are placed relative to this transform.
    if (size != size_) {
        size_ = size;
        NotifySizeChanged();
    }
}

void UIRect::NotifySizeChanged() {
    ++version_;
    // A listener that resizes this rectangle again is served by the same pass; deeper recursion
    // would mean two components fighting over the size.
    if (notifyDepth_ > 4) return;
    ++notifyDepth_;
    // Listeners run before the children are placed, so a size they change here is already in force
    // for the children. Each child whose own size changes carries the cascade on to its children.
    for (IRectListener* l : gameObject()->GetComponents<IRectListener>()) l->OnRectDimensionsChanged();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (UIRect* child = t->GetChild(i)->GetComponent<UIRect>()) child->Apply();
    --notifyDepth_;
    detail::UISystem::MarkLayoutDirty(this);
}

void UIRect::Validate() {
    const UIRect* parent = parentRect();
    const InstanceId pid = parent ? parent->GetInstanceID() : 0;
    if (pid != parentId_) {
        // Re-parented: the old parent's layout lost a child, the new one gained it.
        detail::UISystem::MarkLayoutDirtyAbove(transform());
        Apply();
        return;
    }
    // The pivot counts as well as the size: moving it shifts the origin from which this
    // rectangle's anchors are measured.
    if (parent && (parent->size() != parentSize_ || parent->pivot() != parentPivot_)) Apply();
}

void UIRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void UIRect::SetOffsets(glm::vec2 min, glm::vec2 max) {
    Adopt();
    offsetMin_ = min;
    offsetMax_ = max;
    Apply();
}

void UIRect::SetPivot(glm::vec2 pivot) {
    Adopt();
    if (pivot == pivot_) return;
    pivot_ = pivot;
    // The edges stay; only the transform's place inside the rectangle moves. Children hang from
    // the pivot, so they are placed again.
    Apply();
    // The size is unchanged here, so Apply doesn't reach the children by itself.
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (UIRect* child = t->GetChild(i)->GetComponent<UIRect>()) child->Apply();
}

void UIRect::SetSize(glm::vec2 size) {
    Adopt();
    const glm::vec2 delta = size - size_;
    if (delta == glm::vec2(0.0f)) return;
    // Splits the growth around the pivot so that the transform stays where it is. Going from width
    // 100 to 140 with pivot 0.25 moves the left edge by -10 and the right edge by 30.
    offsetMin_ -= delta * pivot_;
    offsetMax_ += delta * (glm::vec2(1.0f) - pivot_);
    Apply();
}

void UIRect::SetPreset(AnchorPreset preset, glm::vec2 size, float margin) {
    const PresetAnchors a = AnchorsOf(preset);
    anchorMin_ = a.min;
    anchorMax_ = a.max;
    // The pivot sits at the middle of the anchors, so a corner preset gets its pivot in that
    // corner.
    pivot_ = (a.min + a.max) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        // A stretched axis takes its length from the parent and ignores the given size; the margin
        // insets both ends.
        if (a.min[axis] != a.max[axis]) {
            offsetMin_[axis] = margin;
            offsetMax_[axis] = -margin;
        } else {
            // Inset from the anchored edge by the margin, the rest of the size beyond it.
            const float inward = a.min[axis] == 0.0f ? margin : a.min[axis] == 1.0f ? -margin : 0.0f;
            // For the right edge with margin 8 and width 100, inward is -8 and the pivot 1, giving
            // offsets -108 and -8.
            offsetMin_[axis] = inward - pivot_[axis] * size[axis];
            offsetMax_[axis] = inward + (1.0f - pivot_[axis]) * size[axis];
        }
    }
    applied_ = false;  // the new offsets win over the transform's current place
    Apply();
}

// The anchor serves as pivot too, and the position is the distance between them. Anchor 1, size 20
// and position 0 give offsets -20 and 0, so the far edges meet.
void UIRect::SetPointAnchored(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = anchor;
    offsetMin_ = position - pivot_ * size;
    offsetMax_ = position + (glm::vec2(1.0f) - pivot_) * size;
    applied_ = false;
    Apply();
}

// The start is the left edge for axis 0 and the top edge otherwise. Y grows upwards, so an inset
// of 10 and size 30 from the top give offsets -40 and -10. The other axis is left alone.
void UIRect::SetInsetAndSizeFromParentStart(int axis, float inset, float size) {
    Adopt();
    if (axis == 0) {
        anchorMin_.x = anchorMax_.x = 0.0f;
        offsetMin_.x = inset;
        offsetMax_.x = inset + size;
    } else {
        anchorMin_.y = anchorMax_.y = 1.0f;
        offsetMax_.y = -inset;
        offsetMin_.y = -inset - size;
    }
    Apply();
}

glm::vec2 UIRect::localPosition() const {
    Adopt();
    const glm::vec3 p = transform()->localPosition();
    return {p.x, p.y};
}

void UIRect::SetLocalPosition(glm::vec2 position) {
    Adopt();
    // After Adopt the written place matches the transform, so the shift is measured from where the
    // rectangle is now.
    const glm::vec2 delta = position - written_;
    if (delta == glm::vec2(0.0f) && applied_) return;
    offsetMin_ += delta;
    offsetMax_ += delta;
    Apply();
}

std::array<glm::vec3, 4> UIRect::WorldCorners() const {
    const engine::Rect r = rect();
    const Transform* t = transform();
    // Order: bottom left, top left, top right, bottom right.
    return {t->TransformPoint({r.xMin(), r.yMin(), 0.0f}), t->TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            t->TransformPoint({r.xMax(), r.yMax(), 0.0f}), t->TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

// Takes a fraction of the rectangle, (0, 0) being the bottom left and (1, 1) the top right; values
// beyond that give points outside it.
glm::vec3 UIRect::WorldPoint(glm::vec2 n) const {
    const engine::Rect r = rect();
    return transform()->TransformPoint({r.x + n.x * r.width, r.y + n.y * r.height, 0.0f});
}

}  // namespace engine::ui
