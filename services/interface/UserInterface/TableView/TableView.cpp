/*
 * Keeps one entry per cell in _rows, top first, and gives a TableViewCell only to the rows near
 * the viewport. Edits such as AddRow or a resize only mark the running sums, the content size and
 * the shown rows as stale. Update then reloads if asked and sets the content size, and LateUpdate
 * turns the scroll offset into a row range and shows or hides rows to match. Callers speak in cell
 * indices while the internals speak in rows; the two differ with the bottom anchor, so every
 * crossing goes through IndexForRow or RowForIndex.
 */
#include "services/interface/UserInterface/TableView/TableView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Foundation/VelmTester.h"
#include "engine/core/Format.h"

namespace VelmoraNet::UserInterface {

using Foundation::VelmLogger;
using Foundation::VelmTester;
using engine::ui::LayoutElement;
using engine::ui::UIRect;

namespace {

// Falls back to the raw format string when formatting fails, so a message is still logged.
template <class... A>
std::string Fmt(std::string_view format, const A&... args) {
    auto text = engine::Format(format, args...);
    return text ? *text : std::string(format);
}

// The tolerance is one millionth of the larger magnitude: near 1000 a gap under 0.001 counts as
// equal. The tiny floor keeps the tolerance above zero, since 0 < 0 is false and two zeros would
// otherwise differ. Written as a negated "less than", so a NaN counts as different.
bool Differs(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return !(std::fabs(a - b) < tolerance);
}

void Trace(VelmLogger::LazyString message) {
    VelmLogger::Trace(TableView::_kModuleName, message);
}

void Error(const std::string& message) { VelmLogger::Error(TableView::_kModuleName, message); }

LayoutElement* MakePlaceholder(const char* name, engine::Transform* content) {
    engine::GameObject* go = engine::GameObject::Create(name, content);
    engine::ui::EnsureRect(go);
    return go->AddComponent<LayoutElement>();
}

// Leaves an unchanged height alone, so repeated passes over the same rows do not mark the layout
// dirty.
void SetPreferredHeight(LayoutElement* element, float height) {
    if (element->preferredHeight == height) return;
    element->preferredHeight = height;
    element->SetDirty();
}

}  // namespace

// ---------------------------------------------------------------- set-up

void TableView::Awake() {
    // Each missing component ends the set-up early with _isInit still false, which keeps OnEnable,
    // Update and LateUpdate from touching references that were never filled.
    _rect = GetComponent<UIRect>();
    _scrollRect = GetComponent<engine::ui::UIScrollView>();
    if (!_scrollRect) {
        Error("ScrollRect is null");
        return;
    }
    _verticalLayoutGroup = GetComponentInChildren<engine::ui::VerticalLayoutGroup>(true);
    if (!_verticalLayoutGroup) {
        Error("VerticalLayoutGroup is null");
        return;
    }
    // The list's size is its rows', not its widgets': the placeholders draw nothing.
    _scrollRect->content = engine::ui::EnsureRect(_verticalLayoutGroup->gameObject());
    _scrollRect->measureContentRect = true;
    ApplyScrollAnchor();
    engine::Transform* content = _verticalLayoutGroup->transform();
    _topContentPlaceholder = MakePlaceholder("TopContentPlaceholder", content);
    _bottomContentPlaceholder = MakePlaceholder("BottomContentPlaceholder", content);
    engine::GameObject* pool = engine::GameObject::Create("ReusableCells", transform());
    // The container is inactive, so a cell parented under it leaves the display without being
    // deactivated itself, and comes back when it is parented under the content again.
    pool->SetActive(false);
    _reusableCellContainer = pool;
    _reusableCells.clear();
    _isInit = true;
}

void TableView::OnEnable() {
    if (!_isInit || !_scrollRect) return;
    // Removing first keeps a single subscription even if this runs twice without an OnDisable in
    // between.
    _scrollRect->onValueChanged.Remove(this, &TableView::OnScrollRectValueChanged);
    _scrollRect->onValueChanged.Add(this, &TableView::OnScrollRectValueChanged);
}

void TableView::OnDisable() {
    if (_scrollRect) _scrollRect->onValueChanged.Remove(this, &TableView::OnScrollRectValueChanged);
}

void TableView::ApplyScrollAnchor() {
    engine::ui::VerticalLayoutGroup* group = _verticalLayoutGroup.get();
    UIRect* content = _scrollRect ? _scrollRect->content.get() : nullptr;
    if (!group || !content) return;
    const bool top = _scrollingStartingOrder == ScrollAnchor::Top;
    const float y = top ? 1.0f : 0.0f;
    group->setChildAlignment(top ? engine::ui::TextAnchor::UpperCenter : engine::ui::TextAnchor::LowerCenter);
    // The height is read before the anchors and pivot change, then written back through the
    // offsets. Both anchors share one y, so the offsets alone span the height: for 500 units they
    // run from -500 to 0 at the top anchor and from 0 to 500 at the bottom one.
    const float height = content->height();
    content->SetAnchors({0.0f, y}, {1.0f, y});
    content->SetPivot({0.5f, y});
    content->SetOffsets({0.0f, top ? -height : 0.0f}, {0.0f, top ? 0.0f : height});
    _scrollRect->contentPivot = {0.0f, y};  // a short list rests at its anchor
}

void TableView::SetDataSource(ITableViewDataSource* dataSource) {
    _dataSource = dataSource;
    _requiresReloadData = true;
}

void TableView::SetScrollingStartingOrder(ScrollAnchor anchor) {
    _scrollingStartingOrder = anchor;
    ApplyScrollAnchor();
    _requiresReloadData = true;
}

// ---------------------------------------------------------------- frame

void TableView::Update() {
    if (!_isInit) return;
    // The reload comes first so that the size sync and the position check below already see the
    // new rows.
    if (_requiresReloadData) ReloadData();
    SyncContentSize();  // before the scroll view's own late update reads it
    const float position = _scrollRect->verticalNormalizedPosition();
    // Each movement cancels the running timer and starts a new one, so OnScrollOver waits for a
    // full delay without movement. _previousPos begins at -1, so a first position between 0 and 1
    // also counts as movement.
    if (Differs(position, _previousPos)) {
        _previousPos = position;
        StopCoroutine(_stabilizationRoutine);
        _stabilizationRoutine = StartCoroutine(Stabilize(_stabilizationDelay));
    }
}

void TableView::LateUpdate() {
    if (!_isInit) return;
    SyncContentSize();
    // Row edits and scrolling during the frame only raise the flag; they are answered here by one
    // pass.
    if (_requiresRefreshVisibleRows) RefreshVisibleRows();
}

engine::Routine TableView::Stabilize(float delay) {
    co_await engine::WaitForSeconds{delay};
    OnScrollOver.Invoke();
}

// ---------------------------------------------------------------- geometry

int TableView::CellCount() const { return _dataSource ? _dataSource->GetNumberOfCellsInTableView(const_cast<TableView&>(*this)) : 0; }

bool TableView::IsEmpty() const { return CellCount() == 0; }

// With the top anchor row and index are equal. With the bottom anchor cell 0 is the last row: of 5
// cells, row 4 is index 0 and row 0 is index 4. Pass `count` while the data source and _rows
// disagree, as they do around an insertion or removal; without it the source's present count is
// used.
int TableView::IndexForRow(int row, std::optional<int> count) const {
    if (_scrollingStartingOrder == ScrollAnchor::Top) return row;
    return count.value_or(CellCount()) - 1 - row;
}

int TableView::RowForIndex(int index, std::optional<int> count) const {
    return IndexForRow(index, count);  // the mapping is its own inverse
}

float TableView::Spacing() const { return _verticalLayoutGroup ? _verticalLayoutGroup->spacing() : 0.0f; }
float TableView::PaddingTop() const { return _verticalLayoutGroup ? _verticalLayoutGroup->padding().top : 0.0f; }
float TableView::PaddingBottom() const { return _verticalLayoutGroup ? _verticalLayoutGroup->padding().bottom : 0.0f; }

float TableView::TableHeight() const { return _rect ? _rect->height() : 0.0f; }

float TableView::ContentHeight() const {
    const UIRect* content = _scrollRect ? _scrollRect->content.get() : nullptr;
    return content ? content->height() : 0.0f;
}

float TableView::ContentWidth() const {
    const UIRect* content = _scrollRect ? _scrollRect->content.get() : nullptr;
    return content ? content->width() : 0.0f;
}

// Negative when the list is shorter than the table: 80 units of content in a table of 100 give
// -20. Code that divides by it or uses it as an upper bound must handle that.
float TableView::ScrollableHeight() const { return ContentHeight() - TableHeight(); }

// The sum of the heights from row 0 through `row`, inclusive: heights 50, 60 and 70 give 50, 110
// and 180. A negative row gives 0, which lets callers ask for the height above row 0 by passing
// -1; a row past the end gives the full sum.
float TableView::CumulativeHeight(int row) const {
    if (row < 0 || _rows.empty()) return 0.0f;
    if (!_cumulativeValid) {
        _cumulative.resize(_rows.size());
        float sum = 0.0f;
        for (std::size_t i = 0; i < _rows.size(); ++i) _cumulative[i] = sum += _rows[i].height;
        const_cast<TableView*>(this)->_totalRowHeight = sum;  // drops the running total's rounding
        _cumulativeValid = true;
    }
    return _cumulative[std::min<std::size_t>(static_cast<std::size_t>(row), _rows.size() - 1)];
}

// Measured from the content's top with the padding included: the row's top edge when `above` is
// set, else its bottom edge. With heights 50, 60, 70 and a top padding of 10, row 1 gives 60 or
// 120.
float TableView::ScrollYOfRow(int row, bool above) const {
    if (row < 0) return 0.0f;
    float y = CumulativeHeight(row) + PaddingTop();
    if (above && row < static_cast<int>(_rows.size())) y -= _rows[row].height;
    return y;
}

// Takes y without the top padding and finds the first row whose running sum reaches it. With sums
// 50, 110 and 180, y = 50 is still row 0, y = 51 is row 1, and y = 200 falls back to the last row.
// The binary search relies on the sums never decreasing, so row heights must not be negative.
int TableView::RowAtY(float y) const {
    if (_rows.empty()) return -1;
    CumulativeHeight(0);  // brings the sums up to date
    const auto it = std::lower_bound(_cumulative.begin(), _cumulative.end(), y);
    return it == _cumulative.end() ? MaxIndex() : static_cast<int>(it - _cumulative.begin());
}

RowRange TableView::VisibleRangeForScroll() const {
    if (_rows.empty()) return {};
    // RowAtY knows nothing of the padding, so the part of it still on screen is taken off the
    // viewport instead. With a padding of 20, a scroll of 5, a table of 100 and rows of 50, top is
    // 0 and gap is 15; rows 0 to RowAtY(85) = 1 are visible.
    const float top = std::max(_scrollY - PaddingTop(), 0.0f);
    const float gap = std::max(PaddingTop() - _scrollY, 0.0f);
    const int from = RowAtY(top), to = RowAtY(top + TableHeight() - gap);
    return {from, to - from + 1};
}

// A start in the middle of a run yields only the rest of that run, so a search for the next run
// must start just past the end of the previous one.
RowRange TableView::ComputeVisibleRowRange(int startingRow) const {
    const int n = static_cast<int>(_rows.size());
    int first = std::max(startingRow, 0);
    while (first < n && !_rows[first].cell) ++first;
    if (first >= n) return {};
    int last = first;
    while (last + 1 < n && _rows[last + 1].cell) ++last;
    return {first, last - first + 1};
}

void TableView::CheckVisibleCellsContinuity() const {
    int runs = 0;
    for (RowRange r = ComputeVisibleRowRange(0); r.count > 0; r = ComputeVisibleRowRange(r.from + r.count)) ++runs;
    if (runs >= 2) VelmTester::ReportError(_kModuleName, Fmt("{0} visible cells ranges detected", runs));
}

void TableView::SyncContentSize() {
    if (_contentSizeStale) RecomputeContentSize();
}

void TableView::RecomputeContentSize(bool notifyScroll) {
    // Cleared before the scroll view is notified: if its listener runs during that call,
    // SyncContentSize finds nothing left to do and does not come back in here.
    _contentSizeStale = false;
    UIRect* content = _scrollRect ? _scrollRect->content.get() : nullptr;
    if (!content) return;
    const float height = (_rows.empty() ? 0.0f : _totalRowHeight) + PaddingTop() + PaddingBottom();
    if (content->height() != height) content->SetHeight(height);
    _scrollRect->InvalidateBounds();
    if (!notifyScroll) return;
    _scrollRect->NotifyIfValueChanged();
    // With the bottom anchor a taller list moves the offset from the top, also when the position
    // rests at an end and so reports no change: take it in at once.
    FollowScrollRect();
}

// ---------------------------------------------------------------- scroll

float TableView::_ScrollY() {
    SyncContentSize();
    return _scrollY;
}

void TableView::Set_ScrollY(float value) {
    SyncContentSize();
    if (IsEmpty() || _rows.empty()) return;
    // The offset may range from 0 to the top edge of the last row.
    value = std::clamp(value, 0.0f, std::max(0.0f, ScrollYOfRow(MaxIndex(), true)));
    if (!Differs(value, _scrollY)) return;
    _scrollY = value;
    _requiresRefreshVisibleRows = true;
    const float scrollable = ScrollableHeight();
    // Marks the move as the table's own, so a value-changed callback raised inside the call
    // returns at once instead of reading the position back into _scrollY.
    _settingScroll = true;
    // The scroll view counts from 1 at the top to 0 at the bottom. With 600 scrollable units, an
    // offset of 150 becomes 1 - 150 / 600 = 0.75; a list that fits in the table gets 1, which also
    // avoids dividing by zero.
    _scrollRect->SetVerticalNormalizedPosition(scrollable > 0.0f ? 1.0f - value / scrollable : 1.0f);
    _settingScroll = false;
}

void TableView::OnScrollRectValueChanged(glm::vec2) {
    if (_settingScroll) return;
    // A position measured on the content's former size is read again on the new one.
    SyncContentSize();
    FollowScrollRect();
}

void TableView::FollowScrollRect() {
    if (_settingScroll) return;
    // The reverse of the conversion in Set_ScrollY: a position of 0.75 over 600 scrollable units
    // is an offset of 150.
    const float y = (1.0f - _scrollRect->verticalNormalizedPosition()) * ScrollableHeight();
    if (Differs(y, _scrollY)) {
        Set_ScrollY(y);
        // Raised here too because Set_ScrollY returns early when clamping brings the value back to
        // the current offset.
        _requiresRefreshVisibleRows = true;
    }
}

void TableView::FocusOnCellAtIndex(int index, CellAnchor anchor, bool animated) {
    if (index < 0 || index > MaxIndex()) {
        // Going on would read a row that does not exist.
        Error(Fmt("Unable to focus on the target index: {0} is out of bounds", index));
        return;
    }
    SyncContentSize();
    const int row = RowForIndex(index);
    float target = ScrollYOfRow(row, true) + Spacing();
    StopCoroutine(_focusRoutine);
    if (_scrollPositionSetter) _scrollPositionSetter();
    // The viewport height left over beside the row. In a table of 400 with a row of 100 it is 300,
    // so a top target of 500 becomes 200 for Bottom and 350 for Middle.
    const float free = TableHeight() - _rows[row].height;
    if (anchor == CellAnchor::Bottom) target -= free;
    else if (anchor == CellAnchor::Middle) target -= free / 2.0f;
    // A cell near either end of the list cannot always reach the requested place; the scroll then
    // stops at the end.
    target = std::clamp(target, 0.0f, std::max(0.0f, ScrollableHeight()));
    _scrollPositionSetter = [this, target] {
        _scrollPositionSetter = nullptr;
        Set_ScrollY(target);
    };
    if (!animated) _scrollPositionSetter();
    else _focusRoutine = StartCoroutine(AnimateFocus(_scrollY, target, _scrollTimeToFocus));
}

engine::Routine TableView::AnimateFocus(float start, float target, float duration) {
    float elapsed = 0.0f;
    for (;;) {
        // Linear in game time: 0.1 s into 0.4 s gives t = 0.25, so a move from 0 to 200 stands at
        // 50. A zero or negative duration counts as finished on the first pass.
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        if (t >= 1.0f) {
            if (_scrollPositionSetter) _scrollPositionSetter();
            co_return;
        }
        Set_ScrollY(start + t * (target - start));
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}

// ---------------------------------------------------------------- rows

void TableView::ReloadData() {
    // Cleared first, so a reload requested by a handler or the data source during this one is kept
    // for a later Update.
    _requiresReloadData = false;
    if (_selectedRow) {
        const int index = IndexForRow(*_selectedRow);
        _selectedRow.reset();
        OnCellDeselected.Invoke(index);
    }
    _parkCellsLater = true;
    // Must run before _rows is cleared, since the rows hold the references through which the shown
    // cells reach the pools.
    HideAllRows();
    const int count = CellCount();
    _rows.clear();
    _totalRowHeight = 0.0f;
    RowsChanged();
    RecomputeContentSize();
    if (count == 0) {
        // With no rows UpdatePlaceholders is not reached, so the cells pooled above have to be
        // parked here.
        ParkCells();
        return;
    }
    for (int row = 0; row < count; ++row) AddRow(row);
    RecomputeContentSize();
    Trace([count] { return Fmt("ReloadData count:{0}", count); });
    HideAllRows();
    ShowInitialRows();
}

void TableView::AddRow(int row) {
    row = std::clamp(row, 0, static_cast<int>(_rows.size()));  // a source out of step with the table
    const int index = IndexForRow(row);
    const float height = _dataSource->GetHeightForCellIndexInTableView(*this, index) + Spacing();
    // True when the new row lands between two shown ones, which leaves a hole in the run.
    // ComputeVisibleRowRange(0) then reports only the part above the hole, and RefreshVisibleRows
    // needs the flag to find the rest.
    const bool inside = row > 0 && row < static_cast<int>(_rows.size()) && _rows[row - 1].cell && _rows[row].cell;
    _shownRowsSplit = _shownRowsSplit || inside;
    _rows.insert(_rows.begin() + row, RowData{height, nullptr});
    if (_selectedRow && *_selectedRow >= row) ++*_selectedRow;  // the selected cell moved down a row
    _totalRowHeight += height;
    RowsChanged();
    Trace([row, index, n = _rows.size()] { return Fmt("_AddRow row:{0} (cell:{1}) total:{2} rows", row, index, n); });
    _requiresRefreshVisibleRows = true;
}

void TableView::RemoveRow(int row) {
    Trace([row] { return Fmt("_RemoveRow row:{0}", row); });
    // The data source no longer counts the cell, so the index is worked out from the old row
    // count. With the bottom anchor and 5 rows, row 4 is index 0; the source's new count of 4
    // would give -1.
    HideRow(row, static_cast<int>(_rows.size()));
    _totalRowHeight -= _rows[row].height;
    _rows.erase(_rows.begin() + row);
    RowsChanged();
}

bool TableView::InsertCellAtIndex(int index) {
    Trace([index] { return Fmt("InsertCellAtIndex {0}", index); });
    const int count = CellCount();
    if (index < 0 || index >= count) {
        Error(Fmt("Unable to add the target row: {0} is out of range [0..{1}]", index, count - 1));
        return false;
    }
    if (_requiresReloadData) return true;  // the coming reload reads every cell
    // The selection's index before the insertion, counted over the rows the table has now.
    const std::optional<int> selected =
        _selectedRow ? std::optional<int>(IndexForRow(*_selectedRow, static_cast<int>(_rows.size()))) : std::nullopt;
    AddRow(RowForIndex(index, count));
    // A cell inserted at or before the selected one pushes its index up by one. With index 3
    // selected, an insertion at 2 reports 3 deselected and then 4 selected, though the same cell
    // stays selected.
    if (selected && *selected >= index) {
        OnCellDeselected.Invoke(*selected);
        _selectedRow = RowForIndex(*selected + 1, count);
        OnCellSelected.Invoke(*selected + 1);
    }
    return true;
}

void TableView::InsertCellAtIndexAndFocusOnIt(int index, CellAnchor anchor, bool animated) {
    if (InsertCellAtIndex(index)) FocusOnCellAtIndex(index, anchor, animated);
}

bool TableView::RemoveCellAtIndex(int index) {
    if (index < 0 || index > MaxIndex()) {
        Error(Fmt("Unable to remove the target row: {0} is out of range [0..{1}]", index, MaxIndex()));
        return false;
    }
    const int rows = static_cast<int>(_rows.size());
    const int row = RowForIndex(index, rows);
    Trace([index, max = MaxIndex(), row] {
        return Fmt("RemoveCellAtIndex {0} [0, {1}] -> row {2}", index, max, row);
    });
    const std::optional<int> selected =
        _selectedRow ? std::optional<int>(IndexForRow(*_selectedRow, rows)) : std::nullopt;
    // Emptied for the removal and set again below against the reduced row count, unless the
    // selected cell is the one removed.
    _selectedRow.reset();
    RemoveRow(row);
    if (selected && *selected == index) {
        OnCellDeselected.Invoke(index);
    } else if (selected) {
        // With index 5 selected, removing index 2 leaves the selection on 4, and listeners hear of
        // the change as a deselection and a selection. Removing a later index changes nothing for
        // them.
        const int now = *selected > index ? *selected - 1 : *selected;
        _selectedRow = RowForIndex(now, rows - 1);
        if (now != *selected) {
            OnCellDeselected.Invoke(*selected);
            OnCellSelected.Invoke(now);
        }
    }
    _requiresRefreshVisibleRows = true;
    return true;
}

void TableView::NotifyCellDimensionsChangedAtIndex(int index) {
    if (index < 0 || index >= CellCount() || index > MaxIndex()) {
        Error(Fmt("A cell is notifying that its dimension changed, but the index {0} is out of bounds", index));
        return;
    }
    RowData& row = _rows[RowForIndex(index)];
    const float height = _dataSource->GetHeightForCellIndexInTableView(*this, index) + Spacing();
    if (TableViewCell* cell = row.cell.get())
        if (auto* element = cell->GetComponent<LayoutElement>()) SetPreferredHeight(element, height);
    // Only the difference enters the total: a row going from 50 to 80 adds 30.
    _totalRowHeight += height - row.height;
    row.height = height;
    RowsChanged();
    _requiresRefreshVisibleRows = true;
}

// ---------------------------------------------------------------- showing and hiding

void TableView::ShowRow(int row) {
    // A row that already has its cell is skipped, so callers may pass ranges that overlap what is
    // shown.
    if (row < 0 || row > MaxIndex() || _rows[row].cell) return;
    Trace([row] { return Fmt("_ShowRow row:{0}", row); });
    const int index = IndexForRow(row);
    TableViewCell* cell = _dataSource->GetCellForIndexInTableView(*this, index);
    if (!cell) {
        Error(Fmt("The data source gave no cell for index {0}", index));
        return;
    }
    _rows[row].cell = cell;
    // The cell may have been pooled earlier in the same pass; left in this list, ParkCells would
    // pull it out of the content again.
    std::erase_if(_cellsToPark, [cell](const engine::Ref<TableViewCell>& c) { return c.get() == cell; });
    cell->transform()->SetParent(_verticalLayoutGroup->transform(), false);
    cell->OnSelection = [this](TableViewCell* c) { OnCellSelection(c); };
    // A cell may come with the handler already attached; removing it first keeps one resize from
    // being handled twice.
    cell->OnCellRequiresDimensionUpdate.Remove(this, &TableView::OnCellDimensionUpdate);
    cell->OnCellRequiresDimensionUpdate.Add(this, &TableView::OnCellDimensionUpdate);
    engine::ui::EnsureRect(cell->gameObject());
    LayoutElement* element = cell->GetComponent<LayoutElement>();
    if (!element) element = cell->gameObject()->AddComponent<LayoutElement>();
    SetPreferredHeight(element, _rows[row].height);
    OnCellVisibilityChanged.Invoke(index, true);
}

TableViewCell* TableView::GetCellAtRow(int row) {
    if (row < 0 || row > MaxIndex()) {
        VelmTester::ReportWarning(_kModuleName, Fmt("_GetCellAtRow {0} out of bounds [0, {1}]", row, MaxIndex()));
        return nullptr;
    }
    return _rows[row].cell.get();
}

void TableView::HideRow(int row, std::optional<int> count) {
    TableViewCell* cell = GetCellAtRow(row);
    if (!cell) return;
    Trace([row, name = cell->ToString()] { return Fmt("_HideRow row:{0} (cell:{1})", row, name); });
    // The event comes last, when the row no longer holds the cell, so a listener that asks
    // IsCellVisibleAtIndex gets the new state.
    StoreCellForReuse(cell);
    _rows[row].cell = nullptr;
    OnCellVisibilityChanged.Invoke(IndexForRow(row, count), false);
}

void TableView::HideAllRows() {
    for (int row = 0; row <= MaxIndex(); ++row)
        if (_rows[row].cell) HideRow(row);
    _shownRowsSplit = false;
}

void TableView::StoreCellForReuse(TableViewCell* cell) {
    cell->OnCellRequiresDimensionUpdate.Remove(this, &TableView::OnCellDimensionUpdate);
    const std::string id = cell->ReuseIdentifier();
    // A cell without an identifier cannot be looked up in a pool, so it is destroyed instead of
    // kept.
    if (id.empty()) {
        cell->gameObject()->SetActive(false);  // out of this frame's layout until it goes
        engine::Destroy(cell->gameObject());
        return;
    }
    cell->Clean();
    // Pooled at once even when its move is put off, so GetReusableCell can hand it out again
    // within the same pass.
    _reusableCells[id].emplace_back(cell);
    if (_parkCellsLater) _cellsToPark.emplace_back(cell);
    else cell->transform()->SetParent(_reusableCellContainer->transform(), false);
}

void TableView::ParkCells() {
    _parkCellsLater = false;
    for (const engine::Ref<TableViewCell>& cell : _cellsToPark)
        if (cell) cell->transform()->SetParent(_reusableCellContainer->transform(), false);
    _cellsToPark.clear();
}

TableViewCell* TableView::GetReusableCell(const std::string& reuseIdentifier) {
    auto it = _reusableCells.find(reuseIdentifier);
    if (it == _reusableCells.end()) return nullptr;
    // References whose cell has gone are dropped on the way to the first live one.
    while (!it->second.empty()) {
        engine::Ref<TableViewCell> cell = it->second.front();
        it->second.pop_front();
        if (cell) return cell.get();
    }
    return nullptr;
}

void TableView::ShowInitialRows() {
    // Only the number of rows is taken from the current scroll; the rows themselves start at cell
    // 0. With the bottom anchor, 10 cells and n = 3, this shows rows 9, 8 and 7.
    const int n = VisibleRangeForScroll().count;
    for (int index = 0; index < n; ++index) ShowRow(RowForIndex(index));
    UpdatePlaceholders();
    FocusOnCellAtIndex(0, CellAnchor::Middle, false);
}

void TableView::RefreshVisibleRows() {
    // Cleared first, so a change made by a callback during this pass asks for another one.
    _requiresRefreshVisibleRows = false;
    SyncContentSize();
    if (IsEmpty() || _rows.empty()) return;
    _parkCellsLater = true;  // every way on ends by placing the placeholders, which parks them
    const RowRange old = ComputeVisibleRowRange(0);
    const RowRange now = VisibleRangeForScroll();
    const int oldLast = RangeExtensions::Last(old), nowLast = RangeExtensions::Last(now);
    Trace([old, now, oldLast, nowLast] {
        return Fmt("_RefreshVisibleRows [{0}, {1}] ({2})  ->  [{3}, {4}] ({5})", old.from, oldLast, old.count,
                             now.from, nowLast, now.count);
    });
    if (old.count == 0 && now.count > 0) {
        HideAllRows();
        ShowInitialRows();
        return;
    }
    // The two ranges share no row, as with [2, 6] and [10, 14], so no shown cell can stay.
    if (oldLast < now.from || nowLast < old.from) {
        // A jump past the whole viewport: show where the scroll went (starting over from cell 0
        // would throw the reader back to the start of the list).
        HideAllRows();
        for (int row = now.from; row <= nowLast; ++row) ShowRow(row);
        UpdatePlaceholders();
        return;
    }
    // Rows that left are hidden before new ones are shown, so their cells are in the pools when
    // the data source is asked for more. From [2, 6] to [4, 8], rows 2 and 3 are hidden and rows 7
    // and 8 shown.
    for (int row = old.from; row < now.from; ++row) HideRow(row);
    for (int row = nowLast + 1; row <= oldLast; ++row) HideRow(row);
    // With rows 3 to 6 shown, an insertion at row 5 leaves cells in 3, 4, 6 and 7, and `old` is
    // only [3, 4]. If [3, 6] should now show, this loop hides row 7; the loops below fill row 5
    // and skip row 6.
    if (_shownRowsSplit) {
        // An insertion split the shown rows: the run below the new row is not in `old`.
        for (int row = 0; row <= MaxIndex(); ++row)
            if (_rows[row].cell && !RangeExtensions::Contains(now, row)) HideRow(row);
    }
    _shownRowsSplit = false;
    for (int row = old.from - 1; row >= now.from; --row) ShowRow(row);
    for (int row = oldLast + 1; row <= nowLast; ++row) ShowRow(row);
    UpdatePlaceholders();
}

void TableView::UpdatePlaceholders() {
    // Cells still waiting under the content would take up sibling positions, so they are moved out
    // before the order is set below.
    ParkCells();
    SyncContentSize();
    const RowRange shown = ComputeVisibleRowRange(0);
    const float above = CumulativeHeight(shown.from - 1);
    const float shownHeight = shown.count > 0 ? CumulativeHeight(RangeExtensions::Last(shown)) - above : 0.0f;
    // What remains of the content once the rows above, the shown rows, both paddings and one
    // spacing are taken off. With 10 rows of 50, no padding or spacing, and rows 3 to 5 shown, 150
    // lies above and 200 below.
    const float below = ContentHeight() - above - shownHeight - PaddingTop() - PaddingBottom() - Spacing();
    auto place = [](LayoutElement* element, float height) {
        SetPreferredHeight(element, std::max(height, 0.0f));
        const bool active = height > 0.0f;
        if (element->gameObject()->activeSelf() != active) element->gameObject()->SetActive(active);
    };
    place(_topContentPlaceholder.get(), above);
    place(_bottomContentPlaceholder.get(), below);
    _topContentPlaceholder->transform()->SetAsFirstSibling();
    // The layout group places its children in sibling order. The top placeholder holds position 0
    // even while inactive, so rows 3 to 5 take 1, 2 and 3, and the bottom placeholder takes 4.
    int sibling = 1;
    for (int row = shown.from; row < shown.from + shown.count; ++row) {
        TableViewCell* cell = _rows[row].cell.get();
        cell->gameObject()->setName(Fmt("{0} {1}", row, cell->ToString()));
        cell->transform()->SetSiblingIndex(sibling++);
    }
    _bottomContentPlaceholder->transform()->SetSiblingIndex(sibling);
}

// ---------------------------------------------------------------- selection and lookups

void TableView::SetSelectedCellIndex(int index) {
    if (index < 0 || index > MaxIndex()) _selectedRow.reset();
    else _selectedRow = RowForIndex(index);
}

void TableView::OnCellSelection(TableViewCell* cell) {
    const int row = GetRowOfCell(cell);
    if (row < 0) return;
    // Choosing the selected cell again raises both events for the same index. The deselection goes
    // out while _selectedRow still holds the old row.
    if (_selectedRow) OnCellDeselected.Invoke(IndexForRow(*_selectedRow));
    _selectedRow = row;
    OnCellSelected.Invoke(IndexForRow(row));
}

void TableView::OnCellDimensionUpdate(TableViewCell* cell) {
    const int index = GetIndexOfCell(cell);
    // An unknown cell arrives here as -1, which maps to a row outside the table with either anchor
    // and is dropped.
    if (IsCellVisibleAtIndex(index)) NotifyCellDimensionsChangedAtIndex(index);
}

// Searches the rows one by one, so only a cell that is shown at present can be found; a pooled one
// is reported as unknown.
int TableView::GetRowOfCell(const TableViewCell* cell) {
    if (!VelmTester::Test(cell != nullptr, VelmLogger::Severity::Error, _kModuleName, "_GetRowOfCell called with null cell"))
        return -1;
    for (int row = 0; row <= MaxIndex(); ++row)
        if (_rows[row].cell.get() == cell) return row;
    VelmTester::ReportError(_kModuleName, Fmt("_GetRowOfCell called with unknown cell {0}", cell->ToString()));
    return -1;
}

int TableView::GetIndexOfCell(const TableViewCell* cell) {
    const int row = GetRowOfCell(cell);
    return row < 0 ? -1 : IndexForRow(row);
}

TableViewCell* TableView::GetCellAtIndex(int index) { return GetCellAtRow(RowForIndex(index)); }

bool TableView::IsCellVisibleAtIndex(int index) const {
    const int row = RowForIndex(index);
    return row >= 0 && row <= MaxIndex() && _rows[row].cell;
}

std::string TableView::ToString() const {
    int visible = 0;
    for (const RowData& r : _rows) visible += r.cell ? 1 : 0;
    std::string out = Fmt("{0} / {1}", visible, _rows.size());
    for (int row = 0; row <= MaxIndex(); ++row) {
        const RowData& r = _rows[row];
        char number[16];
        std::snprintf(number, sizeof number, "%3d", row);
        // The bar has one dash per 10 full units of height, so a row of 45 gets four.
        out += Fmt("\n#{0} {1} {2}", number, std::string(static_cast<std::size_t>(std::max(0.0f, r.height / 10.0f)), '-'),
                             r.cell ? r.cell->ToString() : std::string());
        if (_selectedRow && *_selectedRow == row) out += " <";
    }
    return out;
}

}  // namespace VelmoraNet::UserInterface
