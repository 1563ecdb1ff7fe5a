// The services' table view at the debug console's size: 1,000 rows of mixed heights (20 to 110
// units) in a 600-unit viewport, each cell a sprite bubble, through the whole frame loop (table,
// layout pass, drawing with the null backend).
//   TableScrollByViewport  every frame the list moves on by one viewport, down to the end and back
//                          up: the rows that left go to the pool and the new ones come from it
//                          (goal: under 0.3 ms a frame in release)
//   TableInsertAtBottom    the bottom-anchored list gets one new line at the bottom (cell 0): the
//                          table's own work, the insertion and the refresh it marks (goal: under
//                          0.05 ms in release); the frame's layout and drawing, and the oldest line
//                          leaving, untimed
//   TableInsertFrame       the same with the whole frame that shows it timed (layout pass and
//                          drawing included)
//   TableIdleFrame         a frame where nothing changed, for reference

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "services/interface/UserInterface/TableView/TableView.h"

using namespace engine;
using namespace engine::ui;
using VelmoraNet::UserInterface::ITableViewDataSource;
using VelmoraNet::UserInterface::TableView;
using VelmoraNet::UserInterface::TableViewCell;

namespace {

constexpr int kRows = 1000;
constexpr float kViewport = 600.0f;

class BubbleCell : public TableViewCell {};

/// Lets the benchmark run the refresh that the frame would run after its updates.
class TimedTable : public TableView {
public:
    using TableView::LateUpdate;
};

class Lines : public ITableViewDataSource {
public:
    explicit Lines(SpriteSheetPtr sheet) : sheet_(std::move(sheet)) {
        for (int i = 0; i < kRows; ++i) heights.push_back(Height(i));
    }
    static float Height(int i) { return 20.0f + static_cast<float>((i * 37) % 10) * 10.0f; }

    int GetNumberOfCellsInTableView(TableView&) override { return static_cast<int>(heights.size()); }
    float GetHeightForCellIndexInTableView(TableView&, int index) override { return heights[index]; }
    TableViewCell* GetCellForIndexInTableView(TableView& table, int) override {
        if (TableViewCell* cell = table.GetReusableCell("Bubble")) return cell;
        GameObject* go = GameObject::Create("bubble");
        auto* sprite = go->AddComponent<UISprite>();
        sprite->setAtlas(sheet_);
        sprite->setSpriteName("White");
        auto* cell = go->AddComponent<BubbleCell>();
        cell->_reuseIdentifier = "Bubble";
        return cell;
    }

    std::vector<float> heights;

private:
    SpriteSheetPtr sheet_;
};

class ConsoleTable {
public:
    explicit ConsoleTable(TableView::ScrollAnchor anchor) {
        RegisterRenderTypes();
        display_.setSize({1280, 720});
        Screen::Install(&display_);
        render_ = std::make_unique<RenderSystem>(world_.world(), std::make_unique<NullRenderer>());
        lines_ = std::make_unique<Lines>(
            SpriteSheet::Create(Texture::Solid(Color::white()), {{.name = "White", .rect = {0, 0, 1, 1}}}));
        GameObject* root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>();
        GameObject* view = GameObject::Create("Table", root->transform());
        EnsureRect(view)->SetPointAnchored({0.5f, 0.5f}, {800.0f, kViewport});
        view->AddComponent<UIPanel>()->setClipping(UIClipping::SoftClip);
        GameObject* content = GameObject::Create("Content", view->transform());
        EnsureRect(content);
        content->AddComponent<VerticalLayoutGroup>()->childForceExpandWidth = true;
        scroll_ = view->AddComponent<UIScrollView>();
        table_ = view->AddComponent<TimedTable>();
        table_->SetScrollingStartingOrder(anchor);
        table_->SetDataSource(lines_.get());
        world_.Step(3);
    }
    ~ConsoleTable() {
        render_.reset();
        Screen::Install(nullptr);
    }

    void Frame() { world_.Step(); }
    TimedTable& table() { return *table_; }
    UIScrollView& scroll() { return *scroll_; }
    Lines& lines() { return *lines_; }
    float scrollable() const {
        float total = 0.0f;
        for (float h : lines_->heights) total += h;
        return total - kViewport;
    }

private:
    engine::testing::HeadlessWorld world_;
    NullDisplay display_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<Lines> lines_;
    UIScrollView* scroll_ = nullptr;
    TimedTable* table_ = nullptr;
};

void TableScrollByViewport(benchmark::State& state) {
    ConsoleTable t(TableView::ScrollAnchor::Top);
    const float range = t.scrollable();
    float y = 0.0f, step = kViewport;
    for (auto _ : state) {
        if (y + step > range || y + step < 0.0f) step = -step;
        y += step;
        t.scroll().SetVerticalNormalizedPosition(1.0f - y / range);
        t.Frame();
    }
    int shown = 0;
    for (const auto& row : t.table().Rows()) shown += row.cell ? 1 : 0;
    state.counters["shownRows"] = shown;
}

/// One line in at the bottom, the oldest out at the top; `timed` runs between the two halves.
template <class Timed>
void InsertLoop(benchmark::State& state, const Timed& timed) {
    ConsoleTable t(TableView::ScrollAnchor::Bottom);
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.lines().heights.pop_back();
        t.table().RemoveCellAtIndex(static_cast<int>(t.lines().heights.size()));
        t.Frame();
        t.lines().heights.insert(t.lines().heights.begin(), Lines::Height(++next));
        state.ResumeTiming();
        timed(t);
    }
}

void TableInsertAtBottom(benchmark::State& state) {
    InsertLoop(state, [&state](ConsoleTable& t) {
        t.table().InsertCellAtIndex(0);
        t.table().LateUpdate();
        state.PauseTiming();
        t.Frame();
        state.ResumeTiming();
    });
}

void TableInsertFrame(benchmark::State& state) {
    InsertLoop(state, [](ConsoleTable& t) {
        t.table().InsertCellAtIndex(0);
        t.Frame();
    });
}

void TableIdleFrame(benchmark::State& state) {
    ConsoleTable t(TableView::ScrollAnchor::Bottom);
    for (auto _ : state) t.Frame();
}

BENCHMARK(TableScrollByViewport)->Unit(benchmark::kMicrosecond);
BENCHMARK(TableInsertAtBottom)->Unit(benchmark::kMicrosecond);
BENCHMARK(TableInsertFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(TableIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
