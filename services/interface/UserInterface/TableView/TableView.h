#pragma once
// A vertical table of cells of varying heights that makes only the cells on screen. A data source
// gives the number of cells, each cell's height and, on request, the cell; rows that scroll out of
// view hand their cells back to pools by reuse identifier; two placeholders above and below the
// shown rows stand in for the rest, so the scroll bar reflects the whole list. Main thread.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/interface/UserInterface/TableView/ITableViewDataSource.h"
#include "services/interface/UserInterface/TableView/RangeExtensions.h"
#include "services/interface/UserInterface/TableView/TableViewCell.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class LayoutElement;
class UIRect;
class UIScrollView;
class VerticalLayoutGroup;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class TableView : public engine::Behaviour {
public:
    /// The end of the list that cell 0 sits at.
    enum class ScrollAnchor { Top = 0, Bottom = 1 };
    /// Where a focused cell is placed in the viewport.
    enum class CellAnchor { Top = 0, Bottom = 1, Middle = 2 };

    struct RowData {
        float height = 0.0f;  ///< the cell's height plus the layout group's spacing
        engine::Ref<TableViewCell> cell;  ///< null while the row is off screen
    };

    static constexpr const char* _documentation =
        "The table's object carries the TableView, a clipping UIPanel (the mask) and a UIScrollView; "
        "the scroll view's content is a child object with a VerticalLayoutGroup.";
    static constexpr const char* _kModuleName = "TableView";

    engine::Event<int, bool> OnCellVisibilityChanged;  ///< (index, visible)
    /// Scrolling has come to rest: `_stabilizationDelay` after the last frame the position moved.
    engine::Event<> OnScrollOver;
    engine::Event<int> OnCellSelected;
    engine::Event<int> OnCellDeselected;

    /// Seconds of game time an animated focus takes.
    float _scrollTimeToFocus = 0.4f;
    /// Seconds without movement before OnScrollOver.
    float _stabilizationDelay = 0.15f;

    ITableViewDataSource* DataSource() const { return _dataSource; }
    /// Not owned; it must outlive the table or be replaced first. Marks a reload.
    void SetDataSource(ITableViewDataSource* dataSource);
    ScrollAnchor ScrollingStartingOrder() const { return _scrollingStartingOrder; }
    /// Re-anchors the content and marks a reload.
    void SetScrollingStartingOrder(ScrollAnchor anchor);

    void ReloadData();
    /// The data source already counts the new cell. False (and a logged error) for a bad index.
    bool InsertCellAtIndex(int index);
    void InsertCellAtIndexAndFocusOnIt(int index, CellAnchor anchor, bool animated);
    /// The data source no longer counts the cell. False (and a logged error) for a bad index.
    bool RemoveCellAtIndex(int index);
    void FocusOnCellAtIndex(int index, CellAnchor anchor, bool animated);
    void NotifyCellDimensionsChangedAtIndex(int index);

    /// The oldest pooled cell of that identifier, taken out of its pool; null when none waits.
    TableViewCell* GetReusableCell(const std::string& reuseIdentifier);
    TableViewCell* GetCellAtIndex(int index);
    /// -1 for a null or unknown cell (reported through the tester).
    int GetIndexOfCell(const TableViewCell* cell);
    bool IsCellVisibleAtIndex(int index) const;

    /// -1 without a selection.
    int SelectedCellIndex() const { return _selectedRow ? IndexForRow(*_selectedRow) : -1; }
    /// Selects without events; -1 clears.
    void SetSelectedCellIndex(int index);
    bool HasSelection() const { return _selectedRow.has_value(); }

    int MaxIndex() const { return static_cast<int>(_rows.size()) - 1; }
    float ContentWidth() const;
    /// No data source, or zero cells.
    bool IsEmpty() const;
    int IndexFirstCellVisible() const { return ComputeVisibleRowRange(0).from; }
    int IndexLastCellVisible() const { return RangeExtensions::Last(ComputeVisibleRowRange(0)); }
    /// The first unbroken run of rows with a cell, scanning from `startingRow`; (0, 0) when none.
    RowRange ComputeVisibleRowRange(int startingRow) const;
    /// Reports an error through the tester when the shown rows form more than one run.
    void CheckVisibleCellsContinuity() const;

    /// The content's offset from its top, in interface units (row changes not yet taken in are
    /// taken in first: with the bottom anchor they move it).
    float _ScrollY();
    void Set_ScrollY(float value);

    /// The rows, top first (for diagnostics and tests; do not store).
    const std::deque<RowData>& Rows() const { return _rows; }
    /// The pooled cells by reuse identifier (do not store).
    const std::map<std::string, std::deque<engine::Ref<TableViewCell>>>& ReusableCells() const { return _reusableCells; }
    engine::GameObject* ReusableCellContainer() const { return _reusableCellContainer.get(); }
    /// "{visible} / {rows}", then one line per row with a bar of its height and its cell.
    std::string ToString() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    int CellCount() const;
    int IndexForRow(int row, std::optional<int> count = std::nullopt) const;
    int RowForIndex(int index, std::optional<int> count = std::nullopt) const;
    float Spacing() const;
    float PaddingTop() const;
    float PaddingBottom() const;
    float TableHeight() const;
    float ContentHeight() const;
    float ScrollableHeight() const;
    float CumulativeHeight(int row) const;
    float ScrollYOfRow(int row, bool above) const;
    int RowAtY(float y) const;
    /// What the current scroll should show.
    RowRange VisibleRangeForScroll() const;

    void ApplyScrollAnchor();
    void AddRow(int row);
    void RemoveRow(int row);
    void RecomputeContentSize(bool notifyScroll = true);
    /// The rows' heights changed: the running sums and the content's size follow on demand.
    void RowsChanged() {
        _cumulativeValid = false;
        _contentSizeStale = true;
    }
    /// Gives the content the rows' height when they changed since it was last set.
    void SyncContentSize();
    void ShowRow(int row);
    void HideRow(int row, std::optional<int> count = std::nullopt);
    void HideAllRows();
    void ShowInitialRows();
    void RefreshVisibleRows();
    void UpdatePlaceholders();
    void StoreCellForReuse(TableViewCell* cell);
    /// Moves the cells pooled during a pass that no row took back under the pool's container.
    void ParkCells();
    TableViewCell* GetCellAtRow(int row);
    int GetRowOfCell(const TableViewCell* cell);
    void MoveSelection(int oldIndex, int newIndex);

    void OnScrollRectValueChanged(glm::vec2 position);
    /// Takes the scroll rect's position in as the offset from the top.
    void FollowScrollRect();
    void OnCellSelection(TableViewCell* cell);
    void OnCellDimensionUpdate(TableViewCell* cell);

    engine::Routine Stabilize(float delay);
    engine::Routine AnimateFocus(float start, float target, float duration);

    ITableViewDataSource* _dataSource = nullptr;
    std::optional<int> _selectedRow;
    ScrollAnchor _scrollingStartingOrder = ScrollAnchor::Top;
    float _previousPos = -1.0f;
    engine::RoutineHandle _stabilizationRoutine;
    bool _isInit = false;
    std::function<void()> _scrollPositionSetter;  ///< the pending final scroll of a focus
    engine::RoutineHandle _focusRoutine;
    bool _requiresReloadData = false;
    bool _requiresRefreshVisibleRows = false;
    engine::Ref<engine::ui::VerticalLayoutGroup> _verticalLayoutGroup;
    engine::Ref<engine::ui::UIScrollView> _scrollRect;
    engine::Ref<engine::ui::UIRect> _rect;
    engine::Ref<engine::ui::LayoutElement> _topContentPlaceholder;
    engine::Ref<engine::ui::LayoutElement> _bottomContentPlaceholder;
    std::deque<RowData> _rows;  ///< lines come and go at both ends
    engine::Ref<engine::GameObject> _reusableCellContainer;
    std::map<std::string, std::deque<engine::Ref<TableViewCell>>> _reusableCells;
    float _scrollY = 0.0f;

    // Sums of the row heights, kept so a probe of the row search costs no summing: the total at
    // once, the running sums rebuilt on the first probe after an insert, removal or resize.
    float _totalRowHeight = 0.0f;
    mutable std::vector<float> _cumulative;
    mutable bool _cumulativeValid = false;
    // The content's size is set once for a run of row changes, not once per row: each setting
    // moves the scroll and notifies every widget under the content.
    bool _contentSizeStale = false;
    bool _shownRowsSplit = false;  ///< an insertion landed between two shown rows
    bool _settingScroll = false;  ///< the table itself moves the scroll rect
    // While a pass hides and shows rows, the cells it pools stay under the content until its end:
    // a cell shown again in the same pass then skips a trip through the inactive container (its
    // deactivation and reactivation).
    bool _parkCellsLater = false;
    std::vector<engine::Ref<TableViewCell>> _cellsToPark;
};

}  // namespace VelmoraNet::UserInterface
