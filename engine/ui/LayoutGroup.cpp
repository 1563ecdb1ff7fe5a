/*
 * Computes the sizes of rows, columns and grids from their children, then sizes and places those
 * children. The horizontal input step gathers the child list and the other steps reuse it, so it
 * has to run first in each rebuild. Input steps store per-axis totals, which a parent group can
 * read and which rows and columns use again to share out their real size. Widths are set before
 * the vertical input step, because a flexible grid derives its row count from its width. Setters
 * and component events only mark the layout dirty.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/detail/UISystem.h"

namespace engine::ui {

// Does not test whether the component is enabled, so OnDisable can use it too. An object without a
// UIRect is ignored.
void LayoutElement::SetDirty() {
    if (UIRect* r = GetComponent<UIRect>()) detail::UISystem::MarkLayoutDirty(r);
}

// --- LayoutGroup ---

void LayoutGroup::Awake() { rect_ = EnsureRect(gameObject()); }
void LayoutGroup::OnEnable() { SetDirty(); }
// Marks the layout above through the transform, since SetDirty does nothing for a group that is
// not active and enabled.
void LayoutGroup::OnDisable() {
    if (rect_) detail::UISystem::MarkLayoutDirtyAbove(transform());
}
void LayoutGroup::OnRectDimensionsChanged() { SetDirty(); }

// The rectangle is a sibling component that may be destroyed first, hence the test of the
// reference.
void LayoutGroup::SetDirty() {
    if (rect_ && isActiveAndEnabled()) detail::UISystem::MarkLayoutDirty(rect_.get());
}

void LayoutGroup::setPadding(const RectOffset& p) {
    padding_ = p;
    SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor a) {
    alignment_ = a;
    SetDirty();
}

// Rebuilds the list in sibling order, which becomes the placing order. The entries are raw
// pointers, refreshed only here, so derived groups call this before computing their totals.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* go = t->GetChild(i)->gameObject();
        if (!go->activeSelf()) continue;
        UIRect* r = go->GetComponent<UIRect>();
        if (!r || !r->enabled() || LayoutUtility::IgnoresLayout(go)) continue;
        children_.push_back(r);
    }
}

// The enum runs row by row, three to a row: MiddleRight is 5, so x gives 5 % 3 = 2, or 1.0, and y
// gives 5 / 3 = 1, or 0.5.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(alignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Shares the space left over by the alignment. With width 200, padding 10 on both sides and a
// block of 100, 80 units are left; centred, the block starts at 10 + 40 = 50. When the block is
// too large the remainder is negative, and a centred block sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float required) const {
    const float withPadding = required + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rect_ ? rect_->size()[axis] : 0.0f;
    return (axis == 0 ? padding_.left : padding_.top) + (available - withPadding) * AlignmentOnAxis(axis);
}

// --- HorizontalOrVerticalLayoutGroup ---

void HorizontalOrVerticalLayoutGroup::setSpacing(float s) {
    spacing_ = s;
    SetDirty();
}

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// it is never squeezed in the calculation. Force expand raises flexible to at least 1, which also
// turns a negative "not flexible" into a share.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const UIRect* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = preferred = child->size()[axis];
        flexible = 0.0f;
    } else {
        const LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(child->gameObject(), axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool vertical) {
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = pad, totalPref = pad, totalFlex = 0.0f;
    // The cross axis takes the largest child; the main axis sums them with spacing between.
    const bool cross = vertical != (axis == 1);
    for (const UIRect* child : rectChildren()) {
        float min = 0, pref = 0, flex = 0;
        ChildSizes(child, axis, min, pref, flex);
        if (cross) {
            totalMin = std::max(min + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing_;
            totalPref += pref + spacing_;
            totalFlex += flex;
        }
    }
    // The loop adds spacing after each child, one too many. Children of 40 and 60 with spacing 10
    // and padding 20 give 20 + 50 + 70 - 10 = 130. An empty group has no gap to take back.
    if (!cross && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPref -= spacing_;
    }
    // Preferred is kept at or above the minimum, so the interpolation in SetChildrenAlongAxis
    // never divides by a negative range.
    SetTotals(axis, totalMin, std::max(totalMin, totalPref), totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    const float size = rect()->size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float align = AlignmentOnAxis(axis);
    const bool cross = vertical != (axis == 1);
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    if (cross) {
        const float inner = size - pad;
        for (UIRect* child : rectChildren()) {
            float min = 0, pref = 0, flex = 0;
            ChildSizes(child, axis, min, pref, flex);
            // With an inner size of 180, minimum 50 and preferred 120, an inflexible child gets
            // 120 and a flexible one fills all 180. A child whose minimum exceeds the inner size
            // keeps its minimum.
            const float required = std::clamp(inner, min, flex > 0.0f ? size : std::max(min, pref));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChild(child, axis, start, required);
            } else {
                // The child keeps its own size and is only aligned within the slot it would have
                // been given.
                const float own = child->size()[axis];
                SetChild(child, axis, start + (required - own) * align, own);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexMultiplier = 0.0f;
    // Space beyond the preferred total goes to flexible children by weight: 60 units over a total
    // weight of 3 make 20 per unit. Without flexible children the whole block is aligned instead;
    // the total includes padding, which StartOffset adds again, so it is taken off first.
    const float surplus = size - totalPreferred(axis);
    if (surplus > 0.0f) {
        if (totalFlexible(axis) <= 0.0f) pos = StartOffset(axis, totalPreferred(axis) - pad);
        else flexMultiplier = surplus / totalFlexible(axis);
    }
    // How far children grow from minimum to preferred: totals of 100 and 200 in a size of 150 give
    // 0.5. Below the minimum total it stays 0, so children keep their minimum and overflow. Equal
    // totals are skipped to avoid dividing by zero.
    float minToPref = 0.0f;
    if (totalMin(axis) != totalPreferred(axis))
        minToPref = std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.0f, 1.0f);
    for (UIRect* child : rectChildren()) {
        float min = 0, pref = 0, flex = 0;
        ChildSizes(child, axis, min, pref, flex);
        const float childSize = min + (pref - min) * minToPref + flex * flexMultiplier;
        if (control) {
            SetChild(child, axis, pos, childSize);
        } else {
            const float own = child->size()[axis];
            SetChild(child, axis, pos + (childSize - own) * align, own);
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child in an expanded
        // slot still pushes the next one by the full slot.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The child list must be fresh before CalcAlongAxis sums it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// --- GridLayoutGroup ---

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minColumns = 1, prefColumns = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = prefColumns = constraintCount;
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need 3 columns. The small subtraction keeps an exact
        // quotient from being rounded up by float error.
        minColumns = prefColumns = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        // Prefers a roughly square grid, 4 columns for 10 children, while the minimum stays at one
        // column.
        prefColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = padding().horizontal();
    // N columns have N - 1 gaps: 3 cells of 100 with spacing 10 and padding 20 take 20 + 330 - 10
    // = 340. The -1 marks the grid as not flexible.
    SetTotals(0, pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
              pad + (cellSize.x + spacing.x) * prefColumns - spacing.x, -1.0f);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int minRows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == GridConstraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Relies on the width already set in this rebuild. Width 340 with padding 20, cells of 100
        // and spacing 10 gives (320 + 10) / 110 = 3 per row; the added 0.001 stops an exact fit
        // from losing a column.
        const float width = rect()->width();
        const int perRow = std::max(
            1, static_cast<int>(std::floor((width - padding().horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(perRow)));
    }
    const float space = padding().vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetTotals(1, space, space, -1.0f);
}

// The horizontal pass only sizes the cells, on both axes, with positions of 0 as placeholders. The
// vertical pass sets the positions on both axes, once the group's width and height are settled.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first, so children that lay out their own content see their cell size.
        for (UIRect* c : children) {
            SetChild(c, 0, 0.0f, cellSize.x);
            SetChild(c, 1, 0.0f, cellSize.y);
        }
        return;
    }
    const glm::vec2 size = rect()->size();
    int countX = 1, countY = 1;
    // A cell plus gap of zero or less would divide by zero or give a negative count, so it counts
    // as unlimited; the clamps below cut that down to the number of children.
    auto fit = [](float space, float cell, float gap) {
        return cell + gap <= 0.0f ? INT_MAX : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == GridConstraint::FixedColumnCount) {
        countX = std::max(1, constraintCount);
        // Integer division rounded up: 7 children in 3 columns make 3 rows.
        if (n > countX) countY = n / countX + (n % countX > 0 ? 1 : 0);
    } else if (constraint == GridConstraint::FixedRowCount) {
        countY = std::max(1, constraintCount);
        if (n > countY) countX = n / countY + (n % countY > 0 ? 1 : 0);
    } else {
        countX = fit(size.x - padding().horizontal(), cellSize.x, spacing.x);
        countY = fit(size.y - padding().vertical(), cellSize.y, spacing.y);
    }
    // Splits the corner value: odd values start at the right, values from 2 up start at the
    // bottom.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain = 0, actualX = 0, actualY = 0;
    if (startAxis == GridAxis::Horizontal) {
        perMain = countX;
        // Counts the cells really used, so alignment works on the filled block: 2 children in a
        // grid with room for 5 columns are aligned as 2 columns.
        actualX = std::clamp(countX, 1, std::max(1, n));
        actualY = std::clamp(countY, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, std::max(1, n));
        actualX = std::clamp(countX, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
    }
    const glm::vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                             actualY * cellSize.y + (actualY - 1) * spacing.y};
    const glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        // With 3 per row, child 3 lands at x = 0, y = 1. Starting from the right with 3 columns in
        // use, x is mirrored to 3 - 1 - 0 = 2.
        int x = startAxis == GridAxis::Horizontal ? i % perMain : i / perMain;
        int y = startAxis == GridAxis::Horizontal ? i / perMain : i % perMain;
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChild(children[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChild(children[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine::ui
