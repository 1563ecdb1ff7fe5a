// The lock puzzle on its real template: where a block can reach, where a drop lands, what counts
// as a move, the key's way out, and the lock after the solve.

#include "puzzles/LockPuzzle/LockPuzzleView.h"
#include "tests/puzzles/PuzzleWorld.h"

namespace puzzle_test {
namespace {

using namespace Qor::Vor;
using Piece = LockPuzzlePieceBase::PuzzlePieceData;
using Dir = LockPuzzlePieceBase::DragDirection;
namespace ui = engine::ui;

class LockPuzzle : public PuzzleWorld {
protected:
    LockPuzzleManager* Open(std::vector<Piece> pieces, std::string reference = "Lock_Sample") {
        AddSounds();
        AddHost();
        data = std::make_shared<LockPuzzleManagerBase::LockPuzzleData>();
        data->ReferenceID = std::move(reference);
        for (auto& p : pieces) data->PuzzlePieces.push_back(std::make_shared<Piece>(p));
        EXPECT_TRUE(PuzzleViewController::StartLockPuzzle(data, [this](bool c) { outcome = c; }));
        host.Step();
        auto* view = dynamic_cast<LockPuzzleView*>(PuzzleViewController::Instance()->CurrentPuzzle());
        EXPECT_NE(view, nullptr);
        StepSeconds(0.5);  // the slide-in
        return view ? view->LockPuzzle.get() : nullptr;
    }
    static std::pair<int, int> At(const LockPuzzleSocket* s) { return s ? std::pair{s->LocationX, s->LocationY} : std::pair{-1, -1}; }

    /// Presses the block, drags it towards `target` (a world coordinate along its line) and lets go.
    static void Drag(LockPuzzlePiece* piece, float target) {
        ui::PressEvent down(true);
        piece->Dispatch(down);
        piece->Dispatch(ui::DragStartEvent());
        const bool horizontal = piece->Direction == Dir::Horizontal;
        const float delta = target - piece->transform()->position()[horizontal ? 0 : 1];
        piece->Dispatch(ui::DragEvent(horizontal ? glm::vec2(delta, 0.0f) : glm::vec2(0.0f, delta)));
        piece->Dispatch(ui::DragEndEvent());
    }
    static float X(const LockPuzzleSocket* s) { return s->transform()->position().x; }

    std::shared_ptr<LockPuzzleManagerBase::LockPuzzleData> data;
    std::optional<bool> outcome;
};

// The key on row 3, a vertical three-cell block standing in its way, and a two-cell block on row 0.
const std::vector<Piece> kLayout = {
    {2, 0, 3, Dir::Horizontal, true}, {3, 3, 5, Dir::Vertical, false}, {2, 4, 0, Dir::Horizontal, false}};

TEST_F(LockPuzzle, BlocksReachUpToTheNearestTakenCellOrTheWall) {
    LockPuzzleManager* m = Open(kLayout);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Pieces().size(), 3u);
    struct Case {
        int block;
        std::pair<int, int> min, max;
    };
    const Case cases[] = {{0, {0, 3}, {1, 3}}, {1, {3, 2}, {3, 5}}, {2, {0, 0}, {4, 0}}};
    for (const Case& c : cases) {
        LockPuzzlePiece* p = m->Pieces()[c.block].get();
        m->EmptySockets(*p);
        EXPECT_EQ(At(m->GetMinValidSocket(*p)), c.min) << "block " << c.block;
        EXPECT_EQ(At(m->GetMaxValidSocket(*p)), c.max) << "block " << c.block;
        m->OccupySockets(*p);
    }
}

TEST_F(LockPuzzle, TheKeyWithAFreeRunReachesTheGoalSlot) {
    LockPuzzleManager* m = Open({{2, 0, 3, Dir::Horizontal, true}});
    LockPuzzlePiece* key = m->Pieces()[0].get();
    m->EmptySockets(*key);
    EXPECT_EQ(m->GetMaxValidSocket(*key), m->GoalSocket.get());
    m->OccupySockets(*key);
}

TEST_F(LockPuzzle, ADropLandsOnTheNearestCellEarlierCellsWinningTies) {
    LockPuzzleManager* m = Open(kLayout);
    LockPuzzlePiece* low = m->Pieces()[2].get();  // row 0, anchor 4
    Drag(low, (X(m->Socket(2, 0)) + X(m->Socket(3, 0))) / 2);  // halfway between columns 2 and 3
    StepSeconds(0.3);
    EXPECT_EQ(low->PiecePosX, 2);
    EXPECT_EQ(m->CurrentMoveCount(), 1);
    EXPECT_EQ(data->TotalMoves, 1);
    EXPECT_EQ(data->PuzzlePieces[2]->PiecePosX, 2) << "the layout follows the drop";
    EXPECT_NE(data->PuzzlePieces[2].get(), nullptr);
    EXPECT_EQ(Played(SoundID::Puzzles_Move), 1);

    Drag(low, X(m->Socket(2, 0)) + 20.0f);  // back onto its own cell: no move, no sound
    StepSeconds(0.3);
    EXPECT_EQ(low->PiecePosX, 2);
    EXPECT_EQ(m->CurrentMoveCount(), 1);
    EXPECT_EQ(Played(SoundID::Puzzles_Move), 1);

    Drag(m->Pieces()[1].get(), 1e4f);  // the vertical block is at the top already
    StepSeconds(0.3);
    EXPECT_EQ(m->Pieces()[1]->PiecePosY, 5);
    EXPECT_EQ(m->CurrentMoveCount(), 1);
}

TEST_F(LockPuzzle, TheKeyLeavesThroughTheGoalAndThenNothingMoves) {
    // Nearer the goal slot than any cell; and nearest the last cell of the row, which counts as the slot.
    for (const bool pastTheEdge : {true, false}) {
        const char* name = pastTheEdge ? "past the edge" : "on the last cell";
        NewBoard();
        outcome.reset();
        LockPuzzleManager* m = Open({{2, 0, 3, Dir::Horizontal, true}, {2, 0, 0, Dir::Horizontal, false}});
        LockPuzzlePiece* key = m->Pieces()[0].get();
        const int unlocks = Played(SoundID::Puzzles_Unlock);
        Drag(key, pastTheEdge ? X(m->GoalSocket.get()) - 20.0f : X(m->Socket(5, 3)) - 10.0f);
        EXPECT_TRUE(m->IsComplete()) << name;
        EXPECT_EQ(Played(SoundID::Puzzles_Unlock), unlocks + 1) << name;
        EXPECT_EQ(data->PuzzlePieces[0]->PiecePosX, 0) << "the goal drop keeps the layout's last cell";
        StepSeconds(0.5);
        const glm::vec3 before = m->Pieces()[1]->transform()->position();
        Drag(m->Pieces()[1].get(), X(m->Socket(3, 0)));
        Drag(key, X(m->Socket(0, 3)));
        EXPECT_EQ(m->Pieces()[1]->transform()->position(), before) << name;
        EXPECT_EQ(m->CurrentMoveCount(), 1) << name;
        StepSeconds(7.0);
        EXPECT_EQ(outcome, std::optional<bool>(true)) << name;
    }
}

TEST_F(LockPuzzle, AResumedPuzzleShowsAnEmptyReference) {
    LockPuzzleManager* m = Open(kLayout, "");
    EXPECT_EQ(m->LabelReferenceID->text(), "ID: ");
}

TEST_F(LockPuzzle, BrokenBlocksAreLeftOutWithTheirErrors) {
    LockPuzzleManager* m = Open({{2, 0, 3, Dir::Horizontal, true}, {4, 0, 0, Dir::Horizontal, false}, {2, 7, 1, Dir::Vertical, false}});
    EXPECT_EQ(m->Pieces().size(), 1u);
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Puzzle piece setup with incorrect size: 4"));
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Puzzle piece location larger than grid: (7,1)."));
}

}  // namespace
}  // namespace puzzle_test
