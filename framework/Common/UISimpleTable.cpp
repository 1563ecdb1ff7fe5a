/*
 * Measures the children, stacks them into columns and then shifts the result to suit the pivot.
 * Reposition collects one Cell per child, LayOut decides where columns and bands break, and
 * PlaceColumn positions one finished run of cells. Layout runs from the origin to the right and
 * downward, so y falls below zero as cells are added. Requests only set a flag and enable the
 * component; the late step does the work and disables it again.
 */
#include "framework/Common/UISimpleTable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Spring.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"

namespace Qor::Common {

using engine::ui::PivotOffset;

void UISimpleTable::Describe(engine::assets::TypeBuilder<UISimpleTable>& t) {
    t.Field("maxHeight", &UISimpleTable::maxHeight)
        .Field("cellAlignment", &UISimpleTable::cellAlignment)
        .Field("pivot", &UISimpleTable::pivot)
        .Field("hideInactive", &UISimpleTable::hideInactive)
        .Field("keepWithinPanel", &UISimpleTable::keepWithinPanel)
        .Field("padding", &UISimpleTable::padding)
        .Field("spacing", &UISimpleTable::spacing);
}

void UISimpleTable::setRepositionNow(bool value) {
    if (!value) return;
    mReposition = true;
    setEnabled(true);
}

void UISimpleTable::OnEnable() { mReposition = true; }

void UISimpleTable::Start() {
    Init();
    Reposition(false);
    setEnabled(false);
}

void UISimpleTable::LateUpdate() {
    if (mReposition) Reposition(false);
    setEnabled(false);
}

void UISimpleTable::Init() {
    mInitDone = true;
    mPanel = engine::ui::UIPanel::Find(transform());
}

void UISimpleTable::Reposition(bool forceUpdateWidgetSizes) {
    // A call may come before Start, so the panel is looked up here if needed. On an object still
    // inactive the lookup waits, and the panel step below is skipped while mPanel is null.
    if (!mInitDone && gameObject()->activeInHierarchy()) Init();
    // Brings label text and widget sizes up to date first, because the cell bounds below are
    // measured from them.
    if (forceUpdateWidgetSizes) {
        for (engine::ui::UIWidget* w : gameObject()->GetComponentsInChildren<engine::ui::UIWidget>(true)) {
            if (auto* label = dynamic_cast<engine::ui::UILabel*>(w)) label->ProcessText();
            else w->PrepareSize();
        }
    }
    mReposition = false;
    std::vector<Cell> cells;
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::Transform* c = self->GetChild(i);
        if (hideInactive && !c->gameObject()->activeSelf()) continue;
        const engine::ui::UIBounds b = engine::ui::CalculateRelativeWidgetBounds(c, !hideInactive);
        const glm::vec3 s = c->localScale();
        // The bounds are relative to the child itself, so its scale is applied to get sizes in the
        // table's space.
        cells.push_back({c, b.min * s, b.max * s, c->GetComponent<UISimpleTableHint>()});
    }
    if (!cells.empty()) LayOut(cells);
    if (engine::ui::UIPanel* panel = mPanel.get(); keepWithinPanel && panel) {
        panel->ConstrainTargetToBounds(self, true);
        if (auto* view = panel->GetComponent<engine::ui::UIScrollView>()) view->UpdateScrollbars(true);
    }
    if (onReposition) onReposition();
}

void UISimpleTable::PlaceColumn(std::vector<Cell>& cells, std::size_t from, std::size_t to, float& x, float& y) {
    // The range is empty when the very first child already breaks the flow; x and y must then stay
    // as they are.
    if (from >= to) return;
    float lo = cells[from].min.x, hi = cells[from].max.x;
    for (std::size_t k = from + 1; k < to; ++k) {
        lo = std::min(lo, cells[k].min.x);
        if (!(cells[k].hint && cells[k].hint->ignoreWidth)) hi = std::max(hi, cells[k].max.x);
    }
    const float width = hi - lo;
    const float t = std::clamp(PivotOffset(cellAlignment).x, 0.0f, 1.0f);
    for (std::size_t k = from; k < to; ++k) {
        Cell& c = cells[k];
        const float w = c.max.x - c.min.x, h = c.max.y - c.min.y;
        glm::vec3 p = c.t->localPosition();
        // Puts the cell's left edge, not its origin, at the aligned spot. With x 0, padding 5,
        // column width 100, cell width 40 and t 0.5, the edge lands at 5 + 0.5 * 60 = 35.
        p.x = x + padding.x + t * (width - w) - c.min.x;
        // One spacing below the first child of a column, not one per child: as authored layouts expect.
        p.y = y - padding.y - (k > from ? spacing.y : 0.0f) - c.max.y;
        c.t->setLocalPosition(p);
        // With heights of 10, padding 2 and spacing 3, the tops land at -2, -19 and -33, while y
        // goes to -14, -28 and -42.
        y -= h + 2.0f * padding.y;
    }
    x += width + padding.x + spacing.x;
}

void UISimpleTable::LayOut(std::vector<Cell>& cells) {
    std::size_t start = 0;
    float h = 0.0f, x = 0.0f, y = 0.0f, rowTop = 0.0f, lowest = 0.0f;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const UISimpleTableHint* hint = cells[i].hint;
        const float height = cells[i].max.y - cells[i].min.y;
        if (hint && hint->startNewRow) {
            PlaceColumn(cells, start, i, x, y);
            x = 0.0f;
            // Down is negative, so the minimum is the deepest column: after columns ending at -90
            // and -45 the next band starts at -90.
            lowest = std::min(lowest, y);
            y = lowest;
            rowTop = lowest;
            start = i;
            continue;
        }
        h += height + spacing.y;
        // The limit and the startNewColumn hint both apply only when maxHeight is above 0. With
        // maxHeight 100, spacing 5 and children 40 high, h runs 45, 90, 135, so the third child
        // opens a new column and h restarts at 45. Padding is not part of h.
        if (maxHeight > 0 && (h > static_cast<float>(maxHeight) || (hint && hint->startNewColumn))) {
            PlaceColumn(cells, start, i, x, y);
            lowest = std::min(lowest, y);
            y = rowTop;
            // The child that starts the new column counts toward it.
            h = height + spacing.y;
            start = i;
        }
    }
    if (start < cells.size()) PlaceColumn(cells, start, cells.size(), x, y);

    if (pivot == engine::ui::UIPivot::TopLeft) return;
    const glm::vec2 po = glm::clamp(PivotOffset(pivot), glm::vec2(0.0f), glm::vec2(1.0f));
    const engine::ui::UIBounds all = engine::ui::CalculateRelativeWidgetBounds(transform(), !hideInactive);
    // Moves the block so that its pivot point sits on the origin: a 200 by 100 block with offset
    // (0.5, 0.5) shifts by (-100, 50).
    const glm::vec3 shift{-all.size().x * po.x, all.size().y * (1.0f - po.y), 0.0f};
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::Transform* c = self->GetChild(i);
        if (auto* spring = c->GetComponent<engine::ui::SpringPosition>(); spring && spring->enabled()) {
            spring->setEnabled(false);
            // An enabled spring would pull the child back to its old target, so the target is
            // shifted instead of the position.
            spring->setTarget(spring->target() + shift);
            spring->setEnabled(true);
        } else {
            c->setLocalPosition(c->localPosition() + shift);
        }
    }
}

}  // namespace Qor::Common
