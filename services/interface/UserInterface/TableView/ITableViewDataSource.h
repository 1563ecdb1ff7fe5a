#pragma once
// What a TableView asks of the object that owns its data.

namespace VelmoraNet::UserInterface {

class TableView;
class TableViewCell;

class ITableViewDataSource {
public:
    virtual ~ITableViewDataSource() = default;
    virtual int GetNumberOfCellsInTableView(TableView& tableView) = 0;
    /// In interface units, without the layout group's spacing.
    virtual float GetHeightForCellIndexInTableView(TableView& tableView, int index) = 0;
    /// The cell to show for `index`: a pooled one taken with TableView::GetReusableCell when the
    /// pool has one, else a new one. The table parents it under its content.
    virtual TableViewCell* GetCellForIndexInTableView(TableView& tableView, int index) = 0;
};

}  // namespace VelmoraNet::UserInterface
