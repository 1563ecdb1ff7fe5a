#pragma once
// A table in a headless interface world: a 400 × 300 viewport (a clipping panel and a scroll view)
// whose content has a vertical layout group, fed by a scripted data source of cell heights.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/TableView/TableView.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace table_test {

using namespace VelmoraNet::UserInterface;

/// Pooled under "Cell".
class TestCell : public TableViewCell {
public:
    int cleaned = 0;
    void Clean() override { ++cleaned; }
};

/// No identifier set: pooled under its class name.
class PlainCell : public TableViewCell {};

/// Refuses pooling: its cells are destroyed when they leave the screen.
class DisposableCell : public TableViewCell {
public:
    std::string ReuseIdentifier() const override { return ""; }
};

class Source : public ITableViewDataSource {
public:
    std::vector<float> heights;
    /// Makes a new cell when the pool has none; the pool's name is the cell's identifier.
    std::function<TableViewCell*()> make = [] {
        auto* cell = engine::GameObject::Create("cell")->AddComponent<TestCell>();
        cell->_reuseIdentifier = "Cell";
        return cell;
    };
    std::string reuseIdentifier = "Cell";
    std::vector<engine::Ref<TableViewCell>> made;

    int GetNumberOfCellsInTableView(TableView&) override { return static_cast<int>(heights.size()); }
    float GetHeightForCellIndexInTableView(TableView&, int index) override { return heights.at(index); }
    TableViewCell* GetCellForIndexInTableView(TableView& table, int) override {
        if (TableViewCell* pooled = table.GetReusableCell(reuseIdentifier)) return pooled;
        TableViewCell* cell = make();
        made.emplace_back(cell);
        return cell;
    }
};

class TableWorld {
public:
    /// `cells` (optional) sets the source's cell maker and pool name before the first fill.
    explicit TableWorld(std::vector<float> heights, TableView::ScrollAnchor anchor = TableView::ScrollAnchor::Top,
                        float viewportHeight = 300.0f, std::function<void(Source&)> cells = nullptr) {
        VelmoraNet::Foundation::VelmLogger::SetGlobalLogLevel(VelmoraNet::Foundation::VelmLogger::Severity::Debug);
        source.heights = std::move(heights);
        if (cells) cells(source);
        engine::GameObject* view = ui.Child("Table", {400.0f, viewportHeight});
        view->AddComponent<engine::ui::UIPanel>()->setClipping(engine::ui::UIClipping::SoftClip);
        content = engine::GameObject::Create("Content", view->transform());
        engine::ui::EnsureRect(content);
        auto* group = content->AddComponent<engine::ui::VerticalLayoutGroup>();
        group->childForceExpandWidth = true;
        scroll = view->AddComponent<engine::ui::UIScrollView>();
        table = view->AddComponent<TableView>();
        table->SetScrollingStartingOrder(anchor);
        table->SetDataSource(&source);
        ui.Step();
    }
    ~TableWorld() { VelmoraNet::Foundation::VelmLogger::SetGlobalLogLevel(std::nullopt); }

    /// The cell indices of the shown rows, top first.
    std::vector<int> ShownIndices() {
        std::vector<int> out;
        for (const auto& row : table->Rows())
            if (row.cell) out.push_back(table->GetIndexOfCell(row.cell.get()));
        return out;
    }
    std::size_t Pooled() const {
        std::size_t n = 0;
        for (const auto& [id, pool] : table->ReusableCells()) n += pool.size();
        return n;
    }

    vor_ui_test::UiWorld ui;
    Source source;
    engine::GameObject* content = nullptr;
    engine::ui::UIScrollView* scroll = nullptr;
    TableView* table = nullptr;
};

}  // namespace table_test
