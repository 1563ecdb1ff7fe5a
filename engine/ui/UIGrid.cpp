/*
 * Computes local positions for a container's children. Both containers start from the same
 * filtered and sorted child list, place it cell by cell, and shift the result by the pivot. They
 * finish by constraining the container to its panel and then running onReposition, so callbacks
 * see the final positions. The grid uses fixed cell sizes, while the table measures its children
 * first and needs a second pass to place them.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/detail/UISystem.h"

namespace engine::ui {

// Relies on the enum's order, three pivots a row from the top. Center is 4, so 4 % 3 = 1 and 4 / 3
// = 1 give (0.5, 0.5); BottomRight is 8 and gives (1, 0).
glm::vec2 PivotOffset(UIPivot p) {
    const int i = static_cast<int>(p);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// Passing false does nothing; it does not withdraw an earlier request.
void UIChildContainer::setRepositionNow(bool value) {
    if (value) detail::UISystem::RequestReposition(this, this);
}

std::vector<Transform*> UIChildContainer::GetChildList() const {
    std::vector<Transform*> list;
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (!hideInactive || c->gameObject()->activeSelf()) list.push_back(c);
    }
    // The sorts are stable, so children with equal keys keep their sibling order. Vertical sorts
    // by falling y, which puts the top child first. Custom without a function leaves sibling
    // order, and a supplied function must be a strict weak ordering, as std::stable_sort requires.
    switch (sorting) {
        case ChildSorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) { return a->name() < b->name(); });
            break;
        case ChildSorting::Horizontal:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
            break;
        case ChildSorting::Vertical:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
            break;
        case ChildSorting::Custom:
            if (onCustomSort) std::stable_sort(list.begin(), list.end(), onCustomSort);
            break;
        case ChildSorting::None: break;
    }
    return list;
}

void UIChildContainer::KeepWithinPanel() {
    if (!keepWithinPanel) return;
    UIPanel* panel = UIPanel::Find(transform()->parent());
    if (!panel) return;
    panel->ConstrainTargetToBounds(transform(), true);
    if (auto* sv = panel->GetComponent<UIScrollView>()) sv->UpdateScrollbars(true);
}

// --- UIGrid ---

void UIGrid::AddChild(Transform* t) {
    if (!t) return;
    t->SetParent(transform(), false);
    Reposition();
}

// Only lays out the remaining children: `t` stays parented here, so the next Reposition places it
// again unless the caller moves it away.
bool UIGrid::RemoveChild(Transform* t) {
    auto list = GetChildList();
    const auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) return false;
    list.erase(it);
    Place(list);
    return true;
}

// The index counts in layout order, after filtering and sorting, so it can differ from the
// transform's sibling index. The list is rebuilt on each call.
Transform* UIGrid::GetChild(int index) const {
    const auto list = GetChildList();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

int UIGrid::GetIndex(const Transform* t) const {
    const auto list = GetChildList();
    const auto it = std::find(list.begin(), list.end(), t);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void UIGrid::Reposition() { Place(GetChildList()); }

void UIGrid::Place(const std::vector<Transform*>& list) {
    int x = 0, y = 0, maxX = 0, maxY = 0;
    std::vector<glm::vec3> at;
    at.reserve(list.size());
    for (Transform* t : list) {
        const float z = t->localPosition().z;
        at.push_back(arrangement == GridArrangement::Horizontal ? glm::vec3(cellWidth * x, -cellHeight * y, z)
                                                                : glm::vec3(cellWidth * y, -cellHeight * x, z));
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (pivot != UIPivot::TopLeft) {
        // The block of cell positions, shifted so the pivot lands on the grid's origin.
        const glm::vec2 po = PivotOffset(pivot);
        // Spans from the first cell position to the last, not to the outer cell edges. Five
        // children, three a line, with cells of 200 give w = 400 and h = 200; a Center pivot then
        // puts the columns at -200, 0 and 200 and the rows at 100 and -100.
        const float w = (arrangement == GridArrangement::Horizontal ? maxX : maxY) * cellWidth;
        const float h = (arrangement == GridArrangement::Horizontal ? maxY : maxX) * cellHeight;
        for (glm::vec3& p : at) {
            p.x -= w * po.x;
            p.y -= -h + h * po.y;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->setLocalPosition(at[i]);
    KeepWithinPanel();
    onReposition.Invoke();
}

// --- UITable ---

void UITable::Reposition() {
    const auto children = GetChildList();
    const std::size_t n = children.size();
    if (n > 0) {
        const int cols = columns > 0 ? columns : static_cast<int>(n);
        // Rounds up for a partial last row: 5 children in 3 columns give 2 rows. An exact fit such
        // as 6 gives 3, and the spare row is never read.
        const int rows = columns > 0 ? static_cast<int>(n) / columns + 1 : 1;
        std::vector<UIBounds> cell(n), colBounds(static_cast<std::size_t>(cols)), rowBounds(static_cast<std::size_t>(rows));
        auto merge = [](UIBounds& into, const UIBounds& b) {
            // Skipped so that a child with empty bounds does not widen its row or column.
            if (b.empty) return;
            into.Encapsulate(b.min);
            into.Encapsulate(b.max);
        };
        for (std::size_t i = 0; i < n; ++i) {
            UIBounds b = CalculateRelativeWidgetBounds(children[i], !hideInactive);
            const glm::vec3 s = children[i]->localScale();
            // Brings the child's bounds to the container's scale, so that sizes and offsets below
            // share one unit.
            b.min *= s;
            b.max *= s;
            cell[i] = b;
            merge(colBounds[i % static_cast<std::size_t>(cols)], b);
            merge(rowBounds[i / static_cast<std::size_t>(cols)], b);
        }
        const glm::vec2 po = PivotOffset(cellAlignment);
        float xOffset = 0.0f, yOffset = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const UIBounds& b = cell[i];
            const UIBounds& col = colBounds[i % static_cast<std::size_t>(cols)];
            const UIBounds& row = rowBounds[i / static_cast<std::size_t>(cols)];
            const glm::vec3 size = b.size(), centre = b.center();
            glm::vec3 pos = children[i]->localPosition();
            // The cell's left edge at the running x, moved within its column by the alignment.
            pos.x = xOffset + size.x * 0.5f - centre.x;
            // The size difference is zero or negative, so subtracting it moves the child right. A
            // child 60 wide in a column of 100, centred with padding 5, moves by 20 + 5 = 25.
            pos.x -= (size.x - col.size().x) * po.x - padding.x;
            if (direction == TableDirection::Down) {
                pos.y = -yOffset - size.y * 0.5f - centre.y;
                // Starts from the row's top edge, hence 1 - po.y: a top alignment adds no shift
                // and a bottom one uses all the spare height.
                pos.y += (size.y - row.size().y) * (1.0f - po.y) - padding.y;
            } else {
                pos.y = yOffset + size.y * 0.5f - centre.y;
                pos.y -= (size.y - row.size().y) * po.y - padding.y;
            }
            children[i]->setLocalPosition(pos);
            // Padding counts on both sides of a cell, so the step is the column width plus twice
            // the padding.
            xOffset += col.size().x + padding.x * 2.0f;
            if (columns > 0 && (i + 1) % static_cast<std::size_t>(columns) == 0) {
                xOffset = 0.0f;
                yOffset += row.size().y + padding.y * 2.0f;
            }
        }
        if (pivot != UIPivot::TopLeft) {
            const glm::vec2 p = PivotOffset(pivot);
            // Measured only after all children are placed, since the shift depends on the finished
            // block. Growing down, a 300 by 200 table with a Center pivot gives fx = 150 and fy =
            // -100, moving children 150 left and 100 up.
            const UIBounds all = CalculateRelativeWidgetBounds(transform(), !hideInactive);
            const float fx = all.size().x * p.x, fy = -all.size().y + all.size().y * p.y;
            for (Transform* t : children) t->setLocalPosition(t->localPosition() - glm::vec3(fx, fy, 0.0f));
        }
    }
    // Runs for an empty table too, so onReposition listeners are still told.
    KeepWithinPanel();
    onReposition.Invoke();
}

}  // namespace engine::ui
