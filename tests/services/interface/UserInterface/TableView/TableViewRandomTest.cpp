// A seeded run of inserts, removals, resizes and scroll jumps; after every step the table must show
// exactly the rows its scroll reaches, as one run, and every cell it was given must be shown under
// the content or pooled under the hidden container.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "tests/services/interface/UserInterface/TableView/TableViewFixture.h"

using namespace table_test;

namespace {

/// The rows the viewport covers, from the data source's heights (no padding, no spacing).
std::pair<int, int> ExpectedRows(const std::vector<float>& heightsByRow, float scrollY, float viewport) {
    // Gives the first row whose lower edge is at or past y, so a row that ends exactly on the
    // viewport's upper edge still counts. With rows of 40, scrollY 40 and a viewport of 300 the
    // answer is rows 0 to 8: row 0 ends at 40, and row 8 ends at 360, the first end at or past
    // 340.
    auto rowAt = [&](float y) {
        float sum = 0.0f;
        for (std::size_t r = 0; r < heightsByRow.size(); ++r)
            if ((sum += heightsByRow[r]) >= y) return static_cast<int>(r);
        // Content shorter than the viewport ends at its last row. An empty list would give -1, so
        // the caller handles that case apart.
        return static_cast<int>(heightsByRow.size()) - 1;
    };
    return {rowAt(std::max(scrollY, 0.0f)), rowAt(std::max(scrollY, 0.0f) + viewport)};
}

void CheckInvariants(TableWorld& w, TableView::ScrollAnchor anchor) {
    const auto& rows = w.table->Rows();
    const auto& heights = w.source.heights;
    ASSERT_EQ(rows.size(), heights.size());
    // Heights are listed by cell index while rows run from top to bottom. With the bottom anchor
    // cell 0 is the last row, so the list is reversed; with the top anchor the two orders agree.
    std::vector<float> byRow(heights.rbegin(), heights.rend());
    if (anchor == TableView::ScrollAnchor::Top) byRow.assign(heights.begin(), heights.end());

    float total = 0.0f;
    for (float h : heights) total += h;
    EXPECT_NEAR(w.content->GetComponent<engine::ui::UIRect>()->height(), total, 0.01f);

    // One set serves both the shown and the pooled pass, so a cell met twice fails its insert, and
    // the final size can be compared with the number of cells the source made.
    std::set<const TableViewCell*> seen;
    int first = -1, last = -1, shown = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        if (!rows[r].cell) continue;
        EXPECT_TRUE(seen.insert(rows[r].cell.get()).second) << "a cell in two rows";
        EXPECT_NEAR(rows[r].height, byRow[r], 1e-4f);
        EXPECT_EQ(rows[r].cell->transform()->parent(), w.content->transform());
        if (first < 0) first = r;
        last = r;
        ++shown;
    }
    if (heights.empty()) {
        EXPECT_EQ(shown, 0);
    } else {
        ASSERT_GE(first, 0);
        // Rows 3, 4 and 6 would give 3 shown cells against a span of 4.
        EXPECT_EQ(shown, last - first + 1) << "shown rows are not one run";
        const auto [from, to] = ExpectedRows(byRow, w.table->_ScrollY(), 300.0f);
        EXPECT_EQ(first, from);
        EXPECT_EQ(last, to);
    }
    for (const auto& [id, pool] : w.table->ReusableCells())
        for (const auto& cell : pool) {
            ASSERT_TRUE(cell);
            EXPECT_TRUE(seen.insert(cell.get()).second) << "a pooled cell is also shown";
            EXPECT_EQ(cell->transform()->parent(), w.table->ReusableCellContainer()->transform());
            EXPECT_FALSE(cell->gameObject()->activeInHierarchy());
        }
    // Every cell the source made is alive and accounted for: none leaks, none is lost.
    for (const auto& cell : w.source.made) {
        ASSERT_TRUE(cell);
        EXPECT_TRUE(seen.count(cell.get()));
    }
    EXPECT_EQ(seen.size(), w.source.made.size());
}

}  // namespace

TEST(TableViewRandomTest, EditsAndJumpsKeepOneRunOfShownRowsAndLoseNoCell) {
    for (const auto anchor : {TableView::ScrollAnchor::Top, TableView::ScrollAnchor::Bottom}) {
        SCOPED_TRACE(static_cast<int>(anchor));
        // A fixed seed per anchor repeats the same run, so the step number in a failure trace
        // leads back to the same edit.
        std::mt19937 random(20270101u + static_cast<unsigned>(anchor));
        // Whole tens from 20 to 120 add up without rounding in a float at these list sizes, so row
        // edges compare exactly.
        auto height = [&random] { return static_cast<float>(std::uniform_int_distribution<int>(2, 12)(random) * 10); };
        std::vector<float> heights(60);
        for (float& h : heights) h = height();
        TableWorld w(heights, anchor);
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(step);
            const int count = static_cast<int>(w.source.heights.size());
            const int op = std::uniform_int_distribution<int>(0, 5)(random);
            auto anyIndex = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n - 1, 0))(random); };
            if (op <= 1 || count == 0) {
                // Passing count + 1 makes the index after the last cell possible too, and gives 0
                // for an empty list.
                const int at = anyIndex(count + 1);
                // The source changes before the table is told, here and in the other edits,
                // because the table reads counts and heights from it.
                w.source.heights.insert(w.source.heights.begin() + at, height());
                ASSERT_TRUE(w.table->InsertCellAtIndex(at));
            } else if (op == 2) {
                const int at = anyIndex(count);
                w.source.heights.erase(w.source.heights.begin() + at);
                ASSERT_TRUE(w.table->RemoveCellAtIndex(at));
            } else if (op == 3) {
                const int at = anyIndex(count);
                w.source.heights[static_cast<std::size_t>(at)] = height();
                w.table->NotifyCellDimensionsChangedAtIndex(at);
            } else if (op == 4) {
                w.scroll->SetVerticalNormalizedPosition(std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
            } else {
                w.table->FocusOnCellAtIndex(anyIndex(count), TableView::CellAnchor::Middle, false);
            }
            w.ui.Step();
            CheckInvariants(w, anchor);
            // An ASSERT inside the helper returns from the helper alone, so the loop has to look
            // for failures itself. Stopping here keeps later steps from reporting the same damage
            // again.
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
}
