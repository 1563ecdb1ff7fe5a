// The tower puzzle on its boards, played with drags through the event system: the stacks' rest
// positions, a move, a drop on the block's own zone, the win and the near miss, and resuming
// through a save.

#include "puzzles/Actions/DisplayTowerPuzzle.h"
#include "puzzles/TowerPuzzle/TowerPuzzleView.h"
#include "tests/puzzles/PuzzleWorld.h"

namespace puzzle_test {
namespace {

using namespace Qor::Vor;
using Data = TowerPuzzleManagerBase::PuzzleTowerData;
using Height = TowerPuzzleManagerBase::TowerPuzzleType;
using Zones = TowerPuzzleManagerBase::Zones;

// Opens a tower board from three lists of block numbers and plays it by dragging blocks onto
// zones. Each list runs from the top block down, so a block that lands becomes the first entry of
// its zone. The data object is shared with the board, which lets a test read each move back from
// the layout. The view is kept as a member because Move needs its zones; a test that opens the
// puzzle by another way must set it before dragging.
class TowerPuzzle : public PuzzleWorld {
protected:
    // Sets the view member that Move relies on, and returns null when no view opened.
    TowerPuzzleManager* Open(Height height, Zones zones) {
        AddSounds();
        AddHost();
        data = std::make_shared<Data>();
        data->PuzzleType = height;
        data->PuzzleLayout = std::move(zones);
        EXPECT_TRUE(PuzzleViewController::StartTowerPuzzle(data, [this](bool c) { outcome = c; }));
        StepSeconds(0.6);
        view = ViewOf<TowerPuzzleView>();
        return view ? view->Board() : nullptr;
    }
    /// Drags a block onto a zone (at the zone's middle).
    void Move(TowerPuzzleManager* m, int block, int zone, double settle = 0.5) {
        // The drag is made whether or not the block can be picked up, so the same helper also
        // tests refused moves.
        DragObject(m->PuzzlePieces[block]->gameObject(), view->Zones[zone]->gameObject(), settle);
    }

    std::shared_ptr<Data> data;
    TowerPuzzleView* view = nullptr;
    std::optional<bool> outcome;
};

TEST_F(TowerPuzzle, BlocksRestStackedOnTheirZones) {
    TowerPuzzleManager* m = Open(Height::Height_5, {{0, 1, 2}, {}, {3, 4}});
    ASSERT_NE(m, nullptr);
    // Heights are measured from the zone's own bottom marker. A block's middle lies 38.5 above it,
    // plus 77 for each block beneath: block 0 has two beneath it and rests at 38.5 + 154.
    const glm::vec3 bottom = view->Zones[0]->BottomPieceLocation->transform()->localPosition();
    const struct {
        int block, zone;
        float above;
    } cases[] = {
        {0, 0, 38.5f + 154.0f}, {1, 0, 38.5f + 77.0f}, {2, 0, 38.5f}, {3, 2, 38.5f + 77.0f}, {4, 2, 38.5f}};
    for (const auto& c : cases) {
        const TowerPuzzlePiece* b = m->PuzzlePieces[c.block].get();
        EXPECT_EQ(b->CurZone.get(), view->Zones[c.zone].get()) << c.block;
        EXPECT_EQ(b->RestPosition, bottom + glm::vec3(0.0f, c.above, 0.0f)) << c.block;
        EXPECT_EQ(b->transform()->localPosition(), b->RestPosition) << c.block;
        // Only the first entry of a zone can be picked up, here 0 and 3.
        EXPECT_EQ(b->IsSelectable, c.block == 0 || c.block == 3) << c.block;
    }
}

TEST_F(TowerPuzzle, AMoveUpdatesTheStacksTheTopsAndTheLayout) {
    TowerPuzzleManager* m = Open(Height::Height_5, {{0, 1, 2}, {}, {3, 4}});
    ASSERT_NE(m, nullptr);
    Move(m, 0, 1);
    EXPECT_EQ(m->CurrentMoveCount(), 1);
    EXPECT_EQ(data->PuzzleLayout, (Zones{{1, 2}, {0}, {3, 4}}));
    // With block 0 gone, block 1 is the top of its zone and becomes selectable. Block 0 stays so,
    // being alone on its new zone.
    EXPECT_TRUE(m->PuzzlePieces[1]->IsSelectable);
    EXPECT_TRUE(m->PuzzlePieces[0]->IsSelectable);
    EXPECT_EQ(Text(view->LabelCurMoves.get()), "1");
    // A block under another is not picked up; a top block goes on any zone, whatever its top.
    Move(m, 2, 1);
    EXPECT_EQ(m->CurrentMoveCount(), 1);
    Move(m, 3, 0);
    Move(m, 4, 1);
    // Block 3 goes on top of 1, 2 and block 4 on top of 0, which empties the last zone. The
    // refused drag of block 2 adds nothing to the count of three.
    EXPECT_EQ(data->PuzzleLayout, (Zones{{3, 1, 2}, {4, 0}, {}}));
    EXPECT_EQ(m->CurrentMoveCount(), 3);
}

TEST_F(TowerPuzzle, ADropOnItsOwnZoneIsNoMove) {
    TowerPuzzleManager* m = Open(Height::Height_4, {{0, 1}, {2, 3}, {}});
    ASSERT_NE(m, nullptr);
    const glm::vec2 at = PixelOf(m->PuzzlePieces[0]->gameObject());
    DragPixels(at, at + glm::vec2(30.0f, -60.0f));  // moved about inside its own zone
    EXPECT_EQ(m->CurrentMoveCount(), 0);
    EXPECT_EQ(data->PuzzleLayout, (Zones{{0, 1}, {2, 3}, {}}));
    // The block slides back to its rest, although it was released elsewhere within the zone.
    EXPECT_EQ(m->PuzzlePieces[0]->transform()->localPosition(), m->PuzzlePieces[0]->RestPosition);
}

TEST_F(TowerPuzzle, TheOrderedTowerWinsOneSecondAfterTheMoveAndANearMissDoesNot) {
    TowerPuzzleManager* m = Open(Height::Height_5, {{0, 2, 3, 4}, {1}, {}});
    ASSERT_NE(m, nullptr);
    Move(m, 1, 0);  // every block in zone 1, as 1, 0, 2, 3, 4
    EXPECT_EQ(data->PuzzleLayout, (Zones{{1, 0, 2, 3, 4}, {}, {}}));
    // A win is announced one second after the move, so the wait must be longer than that to show
    // that none is coming.
    StepSeconds(1.5);
    EXPECT_FALSE(m->IsComplete());
    GiveUp();
    EXPECT_EQ(outcome, std::optional<bool>(false));

    NewBoard();
    // The first board has already reported false, which would otherwise still stand in the outcome
    // during the second game.
    outcome.reset();
    m = Open(Height::Height_5, {{1, 2, 3, 4}, {0}, {}});
    int completed = 0;
    // The handler keeps a reference to the local counter, so the counter must outlive every step
    // that can raise the event.
    m->PuzzleCompleted.Add([&completed] { ++completed; });
    // The settle of 0.9 seconds ends before the announcement: the board is already complete, but
    // the event has not been raised. The 0.2 seconds stepped below carry it past the full second.
    Move(m, 0, 0, 0.9);
    ASSERT_TRUE(m->IsComplete());
    EXPECT_EQ(completed, 0);
    StepSeconds(0.2);
    EXPECT_EQ(completed, 1);
    Move(m, 0, 2);  // after the solve nothing moves
    EXPECT_EQ(data->PuzzleLayout, (Zones{{0, 1, 2, 3, 4}, {}, {}}));
    EXPECT_EQ(data->TotalMoves, 1);
    StepSeconds(7.0);
    EXPECT_EQ(outcome, std::optional<bool>(true));
}

TEST_F(TowerPuzzle, AfterASaveAndALoadItReopensAsLeft) {
    UseSampleDatabase();
    auto* action = PuzzleScene<Actions::DisplayTowerPuzzle>();
    action->Size = Height::Height_6;
    action->DifficultyMin = action->DifficultyMax = 3;
    Enter(*action);
    StepSeconds(0.6);
    view = ViewOf<TowerPuzzleView>();
    Move(view->Board(), 3, 0);
    // Taken as a copy, so that the reloaded board is compared with the state before the save.
    const Zones left = action->_data->PuzzleLayout;
    // Only the size is set again, not the difficulty, so the stacks must come from the save and
    // not from a newly made layout.
    ReopenAfterASave<Actions::DisplayTowerPuzzle>(
        [](Actions::DisplayTowerPuzzle& a) { a.Size = Height::Height_6; });
    view = ViewOf<TowerPuzzleView>();
    ASSERT_NE(view, nullptr);
    // Block 3 stands first in zone 0, on top of 0 and 5, so the move was made before the save.
    EXPECT_EQ(left, (Zones{{3, 0, 5}, {1, 2, 4}, {}}));
    for (int z = 0; z < 3; ++z)
        EXPECT_EQ(view->Zones[z]->GetTowerPieces(), std::vector<int>(left[z].begin(), left[z].end())) << z;
    EXPECT_EQ(Text(view->LabelTotalMoves.get()), "1");
}

TEST_F(TowerPuzzle, ANumberWithoutABlockIsRefusedAndTheCountIsLogged) {
    // A tower of height 4 has the blocks 0 to 3. The refused 7 still counts towards the total of
    // five numbers, so two errors are logged.
    TowerPuzzleManager* m = Open(Height::Height_4, {{0, 1, 7}, {2}, {3}});
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Tower Puzzle has no block 7"));
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Tower Puzzle expected 4 pieces - was given 5"));
    EXPECT_EQ(view->Zones[0]->GetTowerPieces(), (std::vector<int>{0, 1}));
    // The stack is built without the refused number, and its top block can still be played.
    EXPECT_TRUE(m->PuzzlePieces[0]->IsSelectable);
}

}  // namespace
}  // namespace puzzle_test
