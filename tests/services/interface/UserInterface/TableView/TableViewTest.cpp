/*
 * Drives a table through its data source and checks rows, selection, scroll offset, cell pooling
 * and logged errors. The tests share one pattern: change the source's heights, tell the table
 * about that one change, then step a frame so the visible rows are refreshed. Selection events and
 * the scroll offset are checked right after the call, since they change at once, while shown cells
 * and laid-out sizes are checked after the frame. Expected offsets follow from the row heights and
 * a viewport of 300.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/interface/UserInterface/TableView/TableViewFixture.h"
#include "tests/services/foundation/TestSupport.h"

using namespace table_test;
using Anchor = TableView::ScrollAnchor;
using CellAnchor = TableView::CellAnchor;

namespace {

std::vector<float> Uniform(int n, float height) { return std::vector<float>(static_cast<std::size_t>(n), height); }

/// Records the selection events as "-2" (deselected) and "+3" (selected).
std::vector<std::string>& RecordSelection(TableView& table, std::vector<std::string>& out) {
    // Both handlers keep a reference to `out`, so it has to stay alive for as long as the table
    // may raise these events.
    table.OnCellSelected.Add([&out](int i) { out.push_back("+" + std::to_string(i)); });
    table.OnCellDeselected.Add([&out](int i) { out.push_back("-" + std::to_string(i)); });
    return out;
}

}  // namespace

TEST(TableViewTest, BottomAnchorPutsCellZeroLowestAndANewCellOnTop) {
    TableWorld w(Uniform(3, 40.0f), Anchor::Bottom);
    ASSERT_EQ(w.table->Rows().size(), 3u);
    // Rows are stored from top to bottom, so with three cells row 2 is the lowest and holds cell
    // 0.
    EXPECT_EQ(w.table->GetIndexOfCell(w.table->Rows()[2].cell.get()), 0);
    EXPECT_EQ(w.table->GetIndexOfCell(w.table->Rows()[0].cell.get()), 2);
    EXPECT_EQ(w.ShownIndices(), (std::vector<int>{2, 1, 0}));

    // The source grows first; index 3 is then its last cell, which the bottom anchor shows as the
    // top row.
    w.source.heights.push_back(40.0f);
    ASSERT_TRUE(w.table->InsertCellAtIndex(3));
    w.ui.Step();
    EXPECT_EQ(w.ShownIndices(), (std::vector<int>{3, 2, 1, 0}));
    // The list fits: it rests at the bottom of the viewport, cell 0 last.
    EXPECT_FLOAT_EQ(w.content->GetComponent<engine::ui::UIRect>()->height(), 160.0f);
}

// Indices shift for cells at or after the insertion point, so a selection at 2 becomes 3 when the
// insert is at 0 or 2 and stays when it is at 3 or 4. The rule goes by cell index, not by place on
// screen, which is why both anchors expect the same. A shift is reported as a deselection of the
// old index followed by a selection of the new one.
TEST(TableViewTest, InsertingAtOrBeforeTheSelectionMovesIt) {
    struct Case {
        Anchor anchor;
        int insertAt;
        std::vector<std::string> events;
        int selectedAfter;
    };
    const Case cases[] = {
        {Anchor::Top, 2, {"-2", "+3"}, 3},
        {Anchor::Top, 0, {"-2", "+3"}, 3},
        {Anchor::Top, 3, {}, 2},
        {Anchor::Bottom, 2, {"-2", "+3"}, 3},
        {Anchor::Bottom, 4, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("anchor " + std::to_string(static_cast<int>(c.anchor)) + " insert " + std::to_string(c.insertAt));
        TableWorld w(Uniform(5, 40.0f), c.anchor);
        TableViewCell* clicked = w.table->GetCellAtIndex(2);
        ASSERT_TRUE(clicked);
        // The click comes before the recorder is attached, so its own "+2" is not among the events
        // compared below.
        clicked->OnPointerClick({});
        std::vector<std::string> events;
        RecordSelection(*w.table, events);
        w.source.heights.insert(w.source.heights.begin() + c.insertAt, 40.0f);
        ASSERT_TRUE(w.table->InsertCellAtIndex(c.insertAt));
        // Read before any frame: the events are raised inside the insert call itself.
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(w.table->SelectedCellIndex(), c.selectedAfter);
        // The frame lets the rows refresh before the cell is looked up under its new index.
        w.ui.Step();
        // The same cell is still the selected one.
        EXPECT_EQ(w.table->GetCellAtIndex(w.table->SelectedCellIndex()), clicked);
    }
}

// Selecting cell 3 and removing cell 0 moves the selection to 2, reported as "-3" then "+2".
// Removing cell 2 next takes the selected cell itself away, so there is a deselection without a
// new selection and the index falls back to -1.
TEST(TableViewTest, RemovingTheSelectedCellLeavesNoneAndEarlierRemovalsMoveIt) {
    TableWorld w(Uniform(5, 40.0f));
    std::vector<std::string> events;
    w.table->GetCellAtIndex(3)->OnPointerClick({});
    RecordSelection(*w.table, events);

    w.source.heights.erase(w.source.heights.begin());
    ASSERT_TRUE(w.table->RemoveCellAtIndex(0));
    EXPECT_EQ(events, (std::vector<std::string>{"-3", "+2"}));
    EXPECT_EQ(w.table->SelectedCellIndex(), 2);

    events.clear();
    // Index 2 is counted after the first removal, so this is the cell that was clicked as number
    // 3.
    w.source.heights.erase(w.source.heights.begin() + 2);
    ASSERT_TRUE(w.table->RemoveCellAtIndex(2));
    EXPECT_EQ(events, (std::vector<std::string>{"-2"}));
    EXPECT_FALSE(w.table->HasSelection());
    EXPECT_EQ(w.table->SelectedCellIndex(), -1);
}

TEST(TableViewTest, ClickingCellsMovesTheSelectionWithEvents) {
    TableWorld w(Uniform(5, 40.0f));
    std::vector<std::string> events;
    RecordSelection(*w.table, events);
    w.table->GetCellAtIndex(1)->OnPointerClick({});
    w.table->GetCellAtIndex(4)->OnPointerClick({});
    // A second click on the selected cell does not toggle it off: it is deselected and selected
    // again, which gives the closing "-4", "+4".
    w.table->GetCellAtIndex(4)->OnPointerClick({});
    EXPECT_EQ(events, (std::vector<std::string>{"+1", "-1", "+4", "-4", "+4"}));
}

TEST(TableViewTest, FocusPlacesTheCellAndClampsAtTheEnds) {
    // 50 rows of 40 in a viewport of 300: 1700 units of scroll.
    TableWorld w(Uniform(50, 40.0f));
    struct Case {
        int index;
        CellAnchor anchor;
        float scrollY;
    };
    // Row 20 starts at 20 × 40 = 800. Bottom subtracts the free space of 300 - 40 = 260, Middle
    // half of it, 130. Row 1 in the middle would need 40 - 130 = -90, and row 49 at the top 1960,
    // so both are clamped.
    const Case cases[] = {
        {20, CellAnchor::Top, 800.0f},
        {20, CellAnchor::Bottom, 800.0f - 260.0f},
        {20, CellAnchor::Middle, 800.0f - 130.0f},
        {1, CellAnchor::Middle, 0.0f},      // near the top: clamped to 0
        {49, CellAnchor::Top, 1700.0f},     // past the end: clamped to the scroll range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        w.table->FocusOnCellAtIndex(c.index, c.anchor, false);
        // The offset is already set before the frame when the focus is not animated.
        EXPECT_FLOAT_EQ(w.table->_ScrollY(), c.scrollY);
        w.ui.Step();
        EXPECT_TRUE(w.table->IsCellVisibleAtIndex(c.index));
        // The normalised position runs the other way, with 1 at the top and 0 at the bottom: an
        // offset of 800 gives 1 - 800 / 1700, about 0.53.
        EXPECT_NEAR(w.scroll->verticalNormalizedPosition(), 1.0f - c.scrollY / 1700.0f, 1e-4f);
    }
}

TEST(TableViewTest, AnimatedFocusArrivesAfterItsTime) {
    TableWorld w(Uniform(50, 40.0f));
    w.table->FocusOnCellAtIndex(20, CellAnchor::Top, true);
    w.ui.Step(6);  // 0.1 s of 0.4
    EXPECT_GT(w.table->_ScrollY(), 0.0f);
    EXPECT_LT(w.table->_ScrollY(), 800.0f);
    // The 0.4 s here outlast the 0.3 s still left, so the exact comparison below reads the resting
    // place and not a step of the animation.
    w.ui.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(w.table->_ScrollY(), 800.0f);
}

// The event waits for a quiet time that each new change starts again. Five changes in five
// successive frames therefore give one event, which comes somewhere between 0.13 s and 0.18 s
// after the last of those frames.
TEST(TableViewTest, ScrollOverIsRaisedOnceAfterTheLastChange) {
    TableWorld w(Uniform(50, 40.0f));
    int over = 0;
    w.ui.StepSeconds(1.0);  // the first fill's own movement settles
    // The handler is added after the table has settled, so the first fill cannot add to the count.
    w.table->OnScrollOver.Add([&over] { ++over; });
    for (int i = 1; i <= 5; ++i) {
        w.scroll->SetVerticalNormalizedPosition(1.0f - 0.1f * static_cast<float>(i));
        w.ui.Step();
    }
    w.ui.StepSeconds(0.13);
    EXPECT_EQ(over, 0);
    w.ui.StepSeconds(0.05);
    EXPECT_EQ(over, 1);
    // A long rest without changes must not raise it a second time.
    w.ui.StepSeconds(1.0);
    EXPECT_EQ(over, 1);
}

TEST(TableViewTest, ACellWithoutIdentifierIsPooledUnderItsClassName) {
    TableWorld w(Uniform(40, 50.0f), Anchor::Top, 300.0f, [](Source& s) {
        s.reuseIdentifier = "PlainCell";
        s.make = [] { return engine::GameObject::Create("plain")->AddComponent<PlainCell>(); };
    });
    const std::size_t made = w.source.made.size();
    // Row 39 at the bottom means an offset of 2000 - 300 = 1700, which is exactly where row 33
    // ends. Rows 33 to 39 are shown, seven of them, against rows 0 to 5 at the start.
    w.table->FocusOnCellAtIndex(39, CellAnchor::Bottom, false);
    w.ui.Step();
    // The rows that left went to the "PlainCell" pool, where the source found them again.
    EXPECT_TRUE(w.table->ReusableCells().count("PlainCell"));
    EXPECT_LE(w.source.made.size(), made + 1);  // the end shows one row more (a partial one)
    EXPECT_TRUE(w.table->IsCellVisibleAtIndex(39));
    // A shorter viewport's worth leaves cells waiting in the pool, under the hidden container.
    w.source.heights.assign(3, 50.0f);
    // Three rows need three cells, so the others that were shown have to go to the pool.
    w.table->ReloadData();
    w.ui.Step();
    // Without a pooled cell the loop below would check nothing, hence the ASSERT.
    ASSERT_GT(w.Pooled(), 0u);
    for (const auto& cell : w.table->ReusableCells().at("PlainCell"))
        EXPECT_EQ(cell->transform()->parent(), w.table->ReusableCellContainer()->transform());
}

TEST(TableViewTest, ACellWhoseIdentifierIsEmptyIsDestroyed) {
    TableWorld w(Uniform(40, 50.0f), Anchor::Top, 300.0f, [](Source& s) {
        s.reuseIdentifier = "";
        s.make = [] { return engine::GameObject::Create("gone")->AddComponent<DisposableCell>(); };
    });
    // Refs are kept instead of plain pointers because they test false once their object is
    // destroyed, which is what the check below reads.
    std::vector<engine::Ref<TableViewCell>> first;
    for (const auto& row : w.table->Rows())
        if (row.cell) first.push_back(row.cell);
    ASSERT_FALSE(first.empty());
    w.table->FocusOnCellAtIndex(39, CellAnchor::Bottom, false);
    w.ui.Step(2);
    for (const auto& cell : first) EXPECT_FALSE(cell);
    EXPECT_EQ(w.Pooled(), 0u);
}

// Each jump moves 20 × 30 = 600 units, twice the viewport, so no row stays shown from one stop to
// the next. Ten stops without reuse would need about ten sets of cells; the limit of two sets
// holds because the source takes cleaned cells back from the pool.
TEST(TableViewTest, PooledCellsAreCleanedAndReused) {
    TableWorld w(Uniform(200, 30.0f));
    const std::size_t firstMade = w.source.made.size();
    for (int i = 0; i < 10; ++i) {
        w.table->FocusOnCellAtIndex(20 * i, CellAnchor::Top, false);
        w.ui.Step();
    }
    // Scrolling ten viewports made at most the cells of one more viewport.
    EXPECT_LE(w.source.made.size(), firstMade * 2);
    int cleaned = 0;
    // The cast relies on the default source, whose cells are TestCell objects.
    for (const auto& cell : w.source.made) cleaned += static_cast<TestCell*>(cell.get())->cleaned;
    EXPECT_GT(cleaned, 0);
}

// Each call gets an index just or well outside the range and must log its own error, leave the
// table's text form as it was and keep the scroll at 0. Inserting at 5 is refused because the
// source still has five heights: an append is valid once the source has grown.
TEST(TableViewTest, BadIndicesAreLoggedAndChangeNothing) {
    TableWorld w(Uniform(5, 40.0f));
    w.table->GetCellAtIndex(1)->OnPointerClick({});
    const std::string before = w.table->ToString();
    struct Case {
        std::function<void()> call;
        std::string error;
    };
    const Case cases[] = {
        {[&] { EXPECT_FALSE(w.table->InsertCellAtIndex(-1)); }, "Unable to add the target row: -1 is out of range [0..4]"},
        {[&] { EXPECT_FALSE(w.table->InsertCellAtIndex(5)); }, "Unable to add the target row: 5 is out of range [0..4]"},
        {[&] { EXPECT_FALSE(w.table->RemoveCellAtIndex(-1)); }, "Unable to remove the target row: -1 is out of range [0..4]"},
        {[&] { EXPECT_FALSE(w.table->RemoveCellAtIndex(5)); }, "Unable to remove the target row: 5 is out of range [0..4]"},
        {[&] { w.table->FocusOnCellAtIndex(5, CellAnchor::Top, false); }, "Unable to focus on the target index: 5 is out of bounds"},
        {[&] { w.table->FocusOnCellAtIndex(-1, CellAnchor::Middle, true); }, "Unable to focus on the target index: -1 is out of bounds"},
        {[&] { w.table->NotifyCellDimensionsChangedAtIndex(7); },
         "A cell is notifying that its dimension changed, but the index 7 is out of bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Cleared for each case, so a message left by an earlier one cannot satisfy the check.
        w.ui.headless().log().Clear();
        c.call();
        // The frame gives any delayed refresh its chance to change the table before the
        // comparison.
        w.ui.Step();
        EXPECT_TRUE(velm_test::HasBody(w.ui.headless().log(), engine::LogType::Error, "[Error][TableView] " + c.error));
        EXPECT_EQ(w.table->ToString(), before);
        EXPECT_FLOAT_EQ(w.table->_ScrollY(), 0.0f);
    }
}

TEST(TableViewTest, ResizingACellMovesTheRowsBelow) {
    TableWorld w({40.0f, 40.0f, 40.0f});
    // The new height is in the source before the cell asks for the update, since the table takes
    // it from there: 40 + 100 + 40 = 180 for the content.
    w.source.heights[1] = 100.0f;
    w.table->GetCellAtIndex(1)->RequireDimensionUpdate();
    w.ui.Step();
    EXPECT_FLOAT_EQ(w.content->GetComponent<engine::ui::UIRect>()->height(), 180.0f);
    EXPECT_FLOAT_EQ(w.table->GetCellAtIndex(1)->GetComponent<engine::ui::LayoutElement>()->preferredHeight, 100.0f);
    // Laid out under each other: the third cell starts 140 below the content's top.
    const auto* third = w.table->GetCellAtIndex(2)->GetComponent<engine::ui::UIRect>();
    const auto* content = w.content->GetComponent<engine::ui::UIRect>();
    // The point (0.5, 1) is the middle of the upper edge and y grows upwards, so the content minus
    // the cell gives the distance down: 40 + 100 = 140.
    EXPECT_NEAR(content->WorldPoint({0.5f, 1.0f}).y - third->WorldPoint({0.5f, 1.0f}).y, 140.0f, 0.5f);
}

// Inserts, a resize and a focus only mark work to be done; the next frame does it in a single
// refresh. The test finds refreshes by their trace message, so it depends on that wording and on
// the log level set here.
TEST(TableViewTest, ChangesOfOneFrameCostOneRefreshAfterTheUpdates) {
    TableWorld w(Uniform(50, 40.0f));
    VelmoraNet::Foundation::VelmLogger::SetGlobalLogLevel(VelmoraNet::Foundation::VelmLogger::Severity::Trace);
    w.ui.headless().log().Clear();
    for (int i = 0; i < 3; ++i) {
        w.source.heights.insert(w.source.heights.begin(), 40.0f);
        ASSERT_TRUE(w.table->InsertCellAtIndex(0));
    }
    // Index 5 is counted with the three new cells already in place.
    w.source.heights[5] = 80.0f;
    w.table->NotifyCellDimensionsChangedAtIndex(5);
    w.table->FocusOnCellAtIndex(20, CellAnchor::Top, false);
    std::size_t refreshes = 0;
    // Counts the whole log afresh on each call, so a result that stays at 1 means no refresh was
    // added since.
    auto count = [&] {
        refreshes = 0;
        for (const auto& e : w.ui.headless().log().entries())
            refreshes += e.message.find("[TableView] _RefreshVisibleRows") != std::string::npos;
        return refreshes;
    };
    EXPECT_EQ(count(), 0u) << "nothing before the frame";
    w.ui.Step();
    EXPECT_EQ(count(), 1u);
    EXPECT_TRUE(w.table->IsCellVisibleAtIndex(20));
    w.ui.Step(3);
    EXPECT_EQ(count(), 1u) << "an unchanged table does no more";
}

TEST(TableViewTest, RowsAddedBeforeTheFrameCountInTheScrollAtOnce) {
    {
        // Bottom anchor, resting at the bottom: new rows there grow the list upwards, so the
        // offset from the top grows with them (the normalised position stays at 0), read before
        // any frame, and the view keeps showing the newest rows.
        TableWorld w(Uniform(10, 40.0f), Anchor::Bottom);
        // Ten rows of 40 are 400 units, 100 more than the viewport, and the bottom is at that
        // offset.
        ASSERT_FLOAT_EQ(w.table->_ScrollY(), 100.0f);
        for (int i = 0; i < 20; ++i) {
            w.source.heights.insert(w.source.heights.begin(), 40.0f);
            ASSERT_TRUE(w.table->InsertCellAtIndex(0));
        }
        // Thirty rows give 1200 - 300 = 900, while an offset left at 100 would show rows far up
        // the list.
        EXPECT_FLOAT_EQ(w.table->_ScrollY(), 900.0f);
        w.ui.Step();
        EXPECT_FLOAT_EQ(w.content->GetComponent<engine::ui::UIRect>()->height(), 1200.0f);
        EXPECT_TRUE(w.table->IsCellVisibleAtIndex(0));
        // Cell 10 lies 400 units above the content's bottom, beyond the 300 shown.
        EXPECT_FALSE(w.table->IsCellVisibleAtIndex(10));
    }
    {
        // Top anchor: a focus right after the inserts reaches into the new rows.
        TableWorld w(Uniform(10, 40.0f));
        for (int i = 0; i < 20; ++i) {
            w.source.heights.push_back(40.0f);
            ASSERT_TRUE(w.table->InsertCellAtIndex(10 + i));
        }
        // Row 29 starts at 1160, so the offset is clamped to the range. Had the range still been
        // that of ten rows, the focus would stop at 100.
        w.table->FocusOnCellAtIndex(29, CellAnchor::Top, false);
        EXPECT_FLOAT_EQ(w.table->_ScrollY(), 900.0f);  // 30 × 40 - 300: the whole new range
        w.ui.Step();
        EXPECT_TRUE(w.table->IsCellVisibleAtIndex(29));
        EXPECT_FALSE(w.table->IsCellVisibleAtIndex(0));
    }
}
