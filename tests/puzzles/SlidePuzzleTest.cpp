// The slide puzzle on its grid templates, played with drags through the event system: the
// neighbour tables, a swap, drops that are no move, a layout that opens solved, giving up and
// resuming (also through a save), and the solve after which the tiles stay put.

#include <set>

#include "puzzles/Actions/DisplaySlidePuzzle.h"
#include "puzzles/PicturePuzzle/PicturePuzzleView.h"
#include "tests/puzzles/PuzzleWorld.h"

namespace puzzle_test {
namespace {

using namespace Qor::Vor;
using Type = PicturePuzzleManagerBase::PicturePuzzleType;

// Opens a slide board on a layout written out by the test and plays it by dragging one tile onto
// another. The layout holds, for each position counted row by row, the number of the piece lying
// there, and it is solved when every entry equals its position. Test and board share one data
// object, so a swap can be checked in the layout, on the tiles and in the counters. Positions are
// resolved to tiles at the moment of each drag, so the same number can mean another tile after a
// swap.
class SlidePuzzle : public PuzzleWorld {
protected:
    // Takes the layout as it is, without a generator, so a test knows each tile's place. Returns
    // null when no view opened; the outcome stays empty until the controller calls back.
    PicturePuzzleManager* Open(Type type, std::vector<int> layout) {
        AddSounds();
        AddHost();
        data = std::make_shared<PicturePuzzleManagerBase::PuzzleSlideData>();
        data->PuzzleType = type;
        data->PuzzleLayout = std::move(layout);
        data->PuzzleImage.SetPath("Textures/Scenarios/Scenario_Greyhallow");
        EXPECT_TRUE(PuzzleViewController::StartPicturePuzzle(data, [this](bool c) { outcome = c; }));
        StepSeconds(0.6);  // the slide-in and the tiles' tweens
        auto* view = ViewOf<PicturePuzzleView>();
        return view ? view->Board() : nullptr;
    }
    /// Drags the tile on position `from` onto the tile on position `to` (or `to` pixels away).
    void Swap(PicturePuzzleManager* m, int from, int to) {
        DragObject(m->PieceAt(from)->gameObject(), m->PieceAt(to)->gameObject());
    }

    std::shared_ptr<PicturePuzzleManagerBase::PuzzleSlideData> data;
    std::optional<bool> outcome;
};

TEST_F(SlidePuzzle, EachPositionSwapsOnlyWithItsNeighbours) {
    // Positions 3 and 4 of the 4 x 2 grid follow each other in number but lie at the end of one
    // row and the start of the next, so neither lists the other.
    const struct {
        Type type;
        std::vector<std::set<int>> table;
    } grids[] = {
        {Type::Puzzle3x3,
         {{1, 3}, {0, 2, 4}, {1, 5}, {0, 4, 6}, {1, 3, 5, 7}, {2, 4, 8}, {3, 7}, {4, 6, 8}, {5, 7}}},
        {Type::Puzzle3x2, {{1, 3}, {0, 2, 4}, {1, 5}, {0, 4}, {1, 3, 5}, {2, 4}}},
        {Type::Puzzle4x2, {{1, 4}, {0, 2, 5}, {1, 6, 3}, {2, 7}, {0, 5}, {1, 4, 6}, {2, 5, 7}, {3, 6}}},
    };
    for (const auto& g : grids) {
        const auto& table = PicturePuzzleManager::SwapTable(g.type);
        // The sizes are asserted first, because the loop indexes both tables with the same
        // position. Comparing as sets leaves the order of the neighbours open.
        ASSERT_EQ(table.size(), g.table.size());
        for (std::size_t p = 0; p < table.size(); ++p)
            EXPECT_EQ(std::set<int>(table[p].begin(), table[p].end()), g.table[p])
                << static_cast<int>(g.type) << " at " << p;
    }
    // On the 4 x 2 grid, played: position 3 onto 4 and 4 onto 3 are refused, 3 onto 7 and 4 onto 0 swap.
    PicturePuzzleManager* m = Open(Type::Puzzle4x2, {1, 0, 2, 3, 4, 5, 7, 6});
    ASSERT_NE(m, nullptr);
    Swap(m, 3, 4);
    Swap(m, 4, 3);
    EXPECT_EQ(m->CurrentMoveCount(), 0);
    Swap(m, 3, 7);
    Swap(m, 4, 0);
    EXPECT_EQ(m->CurrentMoveCount(), 2);
    // Traced: swapping 3 and 7 exchanges the pieces 3 and 6, then swapping 4 and 0 exchanges 4 and
    // 1. The refused drags left no trace in the layout.
    EXPECT_EQ(data->PuzzleLayout, (std::vector<int>{4, 0, 2, 6, 1, 5, 7, 3}));
}

TEST_F(SlidePuzzle, ASwapExchangesTheLayoutEntriesIndexesAndRestsAndCountsOne) {
    PicturePuzzleManager* m = Open(Type::Puzzle3x3, {1, 0, 2, 3, 4, 5, 6, 8, 7});
    ASSERT_NE(m, nullptr);
    // These pointers follow the tiles, not the positions: after the swap, a is the tile on
    // position 8.
    PicturePuzzlePiece* a = m->PieceAt(7);
    PicturePuzzlePiece* b = m->PieceAt(8);
    // Copied before the drag, since the swap exchanges the rest positions themselves.
    const glm::vec3 restA = a->RestPosition, restB = b->RestPosition;
    // Clicks are compared with the count before the drag, so sounds from the opening do not
    // matter.
    const int clicks = Played(SoundID::Puzzles_Click);
    Swap(m, 7, 8);
    EXPECT_EQ(data->PuzzleLayout, (std::vector<int>{1, 0, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(a->Index, 8);
    EXPECT_EQ(b->Index, 7);
    EXPECT_EQ(a->RestPosition, restB);
    EXPECT_EQ(b->RestPosition, restA);
    EXPECT_EQ(a->transform()->localPosition(), restB) << "the tile tweened to its new place";
    EXPECT_EQ(m->CurrentMoveCount(), 1);
    EXPECT_EQ(data->TotalMoves, 1);
    EXPECT_EQ(Text(ViewOf<PicturePuzzleView>()->LabelCurMoves.get()), "1");
    EXPECT_EQ(Played(SoundID::Puzzles_Click), clicks + 2) << "the pick and the swap";
    // Pieces 7 and 8 are home now, but 1 and 0 are still exchanged at the front, so the puzzle
    // goes on.
    EXPECT_FALSE(m->IsComplete());
}

TEST_F(SlidePuzzle, ADropWithNoHighlightIsNoMoveAndNoClick) {
    PicturePuzzleManager* m = Open(Type::Puzzle3x2, {0, 2, 1, 3, 5, 4});
    ASSERT_NE(m, nullptr);
    PicturePuzzlePiece* tile = m->PieceAt(0);
    const glm::vec3 rest = tile->RestPosition;
    const glm::vec2 from = PixelOf(tile->gameObject());
    const int clicks = Played(SoundID::Puzzles_Click);
    DragPixels(from, from + glm::vec2(-60.0f, -250.0f));  // off the grid, past no neighbour
    EXPECT_EQ(m->Highlighted(), nullptr);
    EXPECT_EQ(m->CurrentMoveCount(), 0);
    EXPECT_EQ(Played(SoundID::Puzzles_Click), clicks + 1) << "only the pick clicks";
    // The dropped tile must return to its rest. Otherwise it would lie off the grid while the
    // layout still lists it at position 0.
    EXPECT_EQ(tile->transform()->localPosition(), rest);
    EXPECT_EQ(data->PuzzleLayout, (std::vector<int>{0, 2, 1, 3, 5, 4}));
    // Over the far tile of the row (not a neighbour) and back: no highlight either.
    DragObject(tile->gameObject(), m->PieceAt(2)->gameObject());
    // Position 0 has only 1 and 3 as neighbours, so a drop on position 2 counts nothing.
    EXPECT_EQ(m->CurrentMoveCount(), 0);
}

TEST_F(SlidePuzzle, ALayoutThatOpensSolvedIsNotReported) {
    PicturePuzzleManager* m = Open(Type::Puzzle3x3, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(m, nullptr);
    // Three seconds give a delayed completion time to show itself. None may come, because no swap
    // was made.
    StepSeconds(3.0);
    EXPECT_FALSE(m->IsComplete());
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(Played(SoundID::Puzzles_Complete), 0);
}

TEST_F(SlidePuzzle, PlayedToItsSolveItTakesNoFurtherSwap) {
    PicturePuzzleManager* m = Open(Type::Puzzle3x3, {1, 0, 2, 3, 4, 5, 6, 8, 7});
    ASSERT_NE(m, nullptr);
    Swap(m, 0, 1);
    // The first swap brings 0 and 1 home and this one 7 and 8, so the solve comes with the second
    // move.
    Swap(m, 8, 7);
    ASSERT_TRUE(m->IsComplete());
    // A copy, because the data's own layout would change along with any swap made after the solve.
    const auto solved = data->PuzzleLayout;
    Swap(m, 4, 5);  // during the completion
    EXPECT_EQ(data->PuzzleLayout, solved);
    EXPECT_EQ(data->TotalMoves, 2);
    EXPECT_TRUE(m->CompletedImage->gameObject()->activeSelf()) << "the whole picture turns into view";
    StepSeconds(PicturePuzzleManager::kCompletedDelay + 6.5);
    EXPECT_EQ(outcome, std::optional<bool>(true));
}

TEST_F(SlidePuzzle, GivenUpAfterThreeSwapsItReopensAsLeftAlsoAfterASaveAndALoad) {
    UseSampleDatabase();
    const auto prepare = [](Actions::DisplaySlidePuzzle& a) {
        a.Size = Type::Puzzle3x3;
        // Equal bounds leave a single difficulty to choose.
        a.DifficultyMin = a.DifficultyMax = 3;
        a.Image.SetPath("Textures/Scenarios/Scenario_Greyhallow");
    };
    auto* action = PuzzleScene<Actions::DisplaySlidePuzzle>();
    prepare(*action);
    Enter(*action);
    StepSeconds(0.6);
    PicturePuzzleManager* m = ViewOf<PicturePuzzleView>()->Board();
    Swap(m, 0, 1);
    Swap(m, 4, 5);
    Swap(m, 4, 7);
    GiveUp();
    ASSERT_EQ(StateOf(*action), "Lost");
    // Copied before reopening, so both rounds below compare with the layout at the moment of
    // giving up.
    const std::vector<int> left = action->_data->PuzzleLayout;
    EXPECT_NE(left, (std::vector<int>{4, 0, 2, 1, 8, 5, 7, 3, 6}));

    // The plain reopening runs first and the one through a save second. No tile is moved in either
    // round, so both must show the same layout and a total of 3.
    for (const bool throughASave : {false, true}) {
        const char* name = throughASave ? "after a load" : "reopened";
        if (throughASave) {
            // The same settings are handed over again for the action that is opened after the
            // load.
            ReopenAfterASave<Actions::DisplaySlidePuzzle>(prepare);
        } else {
            Enter(*action);
            StepSeconds(0.6);
        }
        auto* view = ViewOf<PicturePuzzleView>();
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(Text(view->LabelCurMoves.get()), "0") << name;
        EXPECT_EQ(Text(view->LabelTotalMoves.get()), "3") << name;
        for (int p = 0; p < 9; ++p)
            EXPECT_EQ(view->Board()->PieceAt(p)->StartingPieceNum, left[p]) << name << " at " << p;
        // Each round ends by giving up, so the next one starts from a puzzle that is closed.
        GiveUp();
    }
}

// Layouts are checked before they reach the grid; one that does not fit is still refused there.
TEST_F(SlidePuzzle, ALayoutThatDoesNotFitTheGridIsRefusedWithAnError) {
    // A 3 x 2 grid has the pieces 0 to 5. The count of six entries fits, so it is the number 9
    // that gets the layout refused.
    PicturePuzzleManager* m = Open(Type::Puzzle3x2, {0, 1, 2, 3, 4, 9});
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(
        host.log().Has(engine::LogType::Error, "Slide puzzle layout cannot be set up: it has the piece 9"));
    EXPECT_FALSE(m->IsComplete());
    // The tiles are taken by their place in the list of pieces, because the refused layout gives
    // no positions to look them up by. Dragging them must not count as a move.
    DragObject(m->PuzzlePieces[0]->gameObject(), m->PuzzlePieces[1]->gameObject());
    EXPECT_EQ(m->CurrentMoveCount(), 0);
}

}  // namespace
}  // namespace puzzle_test
