// The pipe puzzle on its board template, played through the event system: taps pick a tile, the
// view's buttons turn it, drags swap neighbours. The open sides, the neighbours, the path cases,
// the swaps, the markers, the completion's timing, and resuming through a save.

#include "puzzles/Actions/DisplayPipePuzzle.h"
#include "puzzles/PipePuzzle/PipePuzzleView.h"
#include "tests/puzzles/PuzzleWorld.h"

namespace puzzle_test {
namespace {

using namespace Qor::Vor;
using Data = PipePuzzleManagerBase::PuzzlePipeData;
using Kind = Data::PipePuzzlePiece_Type;
using Turn = Data::PipeOrientation;
using Edge = Data::PipePuzzleEdgeConnection;
using Dir = PipePuzzleManagerBase::Direction;

// A tile as the tests write it down. The turn is in degrees and Board casts it straight to the
// orientation enum, so it has to be 0, 90, 180 or 270.
struct Tile {
    Kind kind;
    int turn;
};
constexpr Tile X{Kind::Cross_Piece, 0}, I0{Kind::Straight_Piece, 0}, I90{Kind::Straight_Piece, 90},
    L0{Kind::LShape_Piece, 0}, L180{Kind::LShape_Piece, 180}, T0{Kind::TShape_Piece, 0},
    T270{Kind::TShape_Piece, 270};

// Makes a new tile object for each entry, so moves on one board don't carry over to the next. The
// count isn't checked, which lets a test hand over eight tiles.
std::vector<std::shared_ptr<PipePuzzleManagerBase::PipeTileData>> Board(std::vector<Tile> tiles) {
    std::vector<std::shared_ptr<PipePuzzleManagerBase::PipeTileData>> layout;
    for (const Tile& t : tiles)
        layout.push_back(std::make_shared<PipePuzzleManagerBase::PipeTileData>(
            PipePuzzleManagerBase::PipeTileData{t.kind, static_cast<Turn>(t.turn)}));
    return layout;
}

class PipePuzzle : public PuzzleWorld {
protected:
    // Opens a puzzle on a fresh data object and gives back its board, or null when the view
    // showing is not a pipe view. Cells run row by row from the top left, 0 to 8, and the start
    // and exit edges each name a row.
    PipePuzzleManager* Open(std::vector<Tile> tiles, Edge start = Edge::Middle, Edge exit = Edge::Middle,
                            Data::PipePuzzleSkin skin = Data::PipePuzzleSkin::Wires) {
        AddSounds();
        AddHost();
        data = std::make_shared<Data>();
        data->PuzzleLayout = Board(std::move(tiles));
        data->Start_Left = start;
        data->Exit_Right = exit;
        data->PuzzleSkin = skin;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which doesn't compile
        // in a function that returns a pointer.
        EXPECT_TRUE(PuzzleViewController::StartPipePuzzle(data, [this](bool c) { outcome = c; }));
        StepSeconds(0.6);
        auto* view = ViewOf<PipePuzzleView>();
        return view ? view->Board() : nullptr;
    }
    // Finds a tile by the cell it is in now. After a swap the same number gives another tile, so a
    // test that follows one tile keeps its pointer instead.
    engine::GameObject* Cell(PipePuzzleManager* m, int cell) { return m->PuzzlePieces[cell]->gameObject(); }
    // The button acts on the tile tapped before it. The 0.4 seconds leave the turn time to end, as
    // it is only half way after 0.1.
    void TurnButton(bool right) {
        TapObject(ViewOf<PipePuzzleView>()
                      ->gameObject()
                      ->transform()
                      ->Find(right ? "Frame/RotateRight" : "Frame/RotateLeft")
                      ->gameObject(),
                  0.4);
    }
    /// Taps the tile of a cell, then (once it is back at rest) turns it with a button.
    void TurnCell(PipePuzzleManager* m, int cell, bool right) {
        TapObject(Cell(m, cell), 0.3);
        TurnButton(right);
    }

    // The puzzle writes its moves and swapped tiles back into this object, so tests read
    // TotalMoves and PuzzleLayout here. Open replaces it, which starts the count again.
    std::shared_ptr<Data> data;
    std::optional<bool> outcome;
};

TEST_F(PipePuzzle, OpenSidesFollowTheTableAndAClockwiseTurnMovesEverySideOn) {
    const struct {
        Kind kind;
        const char* sides[4];  // at 0, 90, 180 and 270
    } table[] = {{Kind::Cross_Piece, {"NESW", "NESW", "NESW", "NESW"}},
                 {Kind::Straight_Piece, {"NS", "EW", "NS", "EW"}},
                 {Kind::TShape_Piece, {"NES", "ESW", "NSW", "NEW"}},
                 {Kind::LShape_Piece, {"NE", "ES", "SW", "NW"}}};
    for (const auto& row : table)
        for (int k = 0; k < 4; ++k) {
            const auto open = PipePuzzlePiece::OpenSides(row.kind, static_cast<Turn>(k * 90));
            std::string sides;
            for (int d = 0; d < 4; ++d)
                if (open[d]) sides += "NESW"[d];
            EXPECT_EQ(sides, row.sides[k]) << static_cast<int>(row.kind) << " at " << k * 90;
            // One clockwise turn: side d opens where side d - 1 was.
            const auto turned = PipePuzzlePiece::OpenSides(row.kind, static_cast<Turn>((k + 1) % 4 * 90));
            // For an L at 0, sides 0 and 1 are open, and at 90 sides 1 and 2. The remainder takes
            // west on to north, and above it takes 270 back to 0.
            for (int d = 0; d < 4; ++d) EXPECT_EQ(turned[(d + 1) % 4], open[d]);
        }
}

TEST_F(PipePuzzle, NeighboursDoNotWrapAndTheMarkersSitOutsideTheEdgeTiles) {
    PipePuzzleManager* m = Open({X, X, X, X, X, X, X, X, X}, Edge::Middle, Edge::Top);
    ASSERT_NE(m, nullptr);
    // Minus one means no neighbour. Plain index arithmetic would take cell 2 east to 3, and 3 west
    // to 2, though these lie in different rows; 0 north and 8 south would leave the list.
    const struct {
        int cell;
        Dir d;
        int neighbour;
    } cases[] = {{2, Dir::East, -1},  {3, Dir::West, -1},  {5, Dir::East, -1}, {6, Dir::West, -1},
                 {0, Dir::North, -1}, {8, Dir::South, -1}, {4, Dir::North, 1}, {4, Dir::East, 5},
                 {4, Dir::South, 7},  {4, Dir::West, 3}};
    for (const auto& c : cases) {
        const PipePuzzlePiece* n = m->GetNeighborInDirection(m->PuzzlePieces[c.cell].get(), c.d);
        EXPECT_EQ(n ? n->Index : -1, c.neighbour) << c.cell << " towards " << static_cast<int>(c.d);
    }
    const glm::vec3 start = m->SpriteStart->transform()->localPosition();
    const glm::vec3 end = m->SpriteEnd->transform()->localPosition();
    // The middle start belongs to the row of cells 3 to 5 and the top exit to the row of 0 to 2,
    // so the markers stand 119 units left of cell 3 and right of cell 2.
    EXPECT_EQ(start, m->PuzzlePieces[3]->RestPosition - glm::vec3(119.0f, 0.0f, 0.0f));
    EXPECT_EQ(end, m->PuzzlePieces[2]->RestPosition + glm::vec3(119.0f, 0.0f, 0.0f));
    EXPECT_TRUE(m->WireAssets[0]->activeSelf());
    EXPECT_FALSE(m->PipeAssets[0]->activeSelf());
}

TEST_F(PipePuzzle, ThePathCases) {
    // Each case makes one turn on a path along cells 3, 4 and 5. In the first, the straight goes
    // from north-south to east-west and links the cross to the T, whose east side meets the exit.
    // In the second the same turn is no help, as cell 3 opens only north and south.
    const struct {
        const char* name;
        std::vector<Tile> board;
        int cell;
        bool right;
        bool solved;
    } cases[] = {
        // Cross, straight at 90 and T at 270 across the middle row: the turn of the straight into 90 joins
        // it.
        {"cross, straight(90), T(270)", {L0, L0, L0, X, I0, T270, L0, L0, L0}, 4, true, true},
        {"the start closed to the west", {L0, L0, L0, I0, I0, T270, L0, L0, L0}, 4, true, false},
        // Joined when it opens (not reported before a move): turning the T of cell 5 on to 0 closes its west.
        {"T(0) breaks it", {L0, L0, L0, X, I90, T270, L0, L0, L0}, 5, true, false},
    };
    for (const auto& c : cases) {
        NewBoard();
        PipePuzzleManager* m = Open(c.board);
        ASSERT_NE(m, nullptr) << c.name;
        TurnCell(m, c.cell, c.right);
        EXPECT_EQ(m->IsComplete(), c.solved) << c.name;
        EXPECT_EQ(data->TotalMoves, 1) << c.name;
    }
    NewBoard();
    PipePuzzleManager* m = Open({L0, L0, L0, X, I90, T0, L0, L0, L0});
    TurnCell(m, 5, false);  // T(0) to T(270): the path opens
    ASSERT_TRUE(m->IsComplete());
    ASSERT_EQ(m->Path().size(), 3u);
    EXPECT_EQ(m->Path()[0]->Index, 5) << "from the exit back";
    EXPECT_EQ(m->Path()[2]->Index, 3);
    // Were it still to turn, one step right would take the T from 270 to 0 and the count to 2.
    TurnCell(m, 5, true);  // after the solve: nothing turns
    EXPECT_EQ(m->PuzzlePieces[5]->Orientation, Turn::Orientation_270);
    EXPECT_EQ(data->TotalMoves, 1);
}

TEST_F(PipePuzzle, SwapsOnlyWithOrthogonalNeighbours) {
    PipePuzzleManager* m = Open({L0, I0, L0, X, T0, I90, L0, L0, L180});
    ASSERT_NE(m, nullptr);
    PipePuzzlePiece* middle = m->PuzzlePieces[4].get();
    // Cell 0 touches cell 4 only at a corner, while cell 1 lies right above it. The refused drag
    // costs no move.
    DragObject(Cell(m, 4), Cell(m, 0));
    EXPECT_EQ(m->CurrentMoveCount(), 0) << "4 onto 0 is refused";
    EXPECT_EQ(middle->Index, 4);
    DragObject(Cell(m, 4), Cell(m, 1));
    EXPECT_EQ(m->CurrentMoveCount(), 1);
    // The swap has to reach three places that must agree: the tile's own Index, the board's list,
    // and the layout in the data, where the T and the straight have changed cells.
    EXPECT_EQ(middle->Index, 1);
    EXPECT_EQ(m->PuzzlePieces[1].get(), middle);
    EXPECT_EQ(data->PuzzleLayout[1]->PieceType, Kind::TShape_Piece);
    EXPECT_EQ(data->PuzzleLayout[4]->PieceType, Kind::Straight_Piece);
    EXPECT_EQ(middle->transform()->localPosition(), middle->RestPosition);
    // Buttons with no tile touched do nothing on a fresh opening.
    GiveUp();
    Open({L0, I0, L0, X, T0, I90, L0, L0, L180});
    TurnButton(true);
    EXPECT_EQ(data->TotalMoves, 0);
}

TEST_F(PipePuzzle, OnTheFixedClockAFiveTilePathCompletesFourSecondsAfterTheWinningMove) {
    // Entry on the top row, exit on the bottom row: 0 east to 1, 1 south to 4, 4 south to 7, 7 east to 8.
    PipePuzzleManager* m = Open({{Kind::Straight_Piece, 90},
                                 {Kind::LShape_Piece, 180},
                                 L0,
                                 L0,
                                 I0,
                                 L0,
                                 L0,
                                 {Kind::LShape_Piece, 0},
                                 {Kind::Straight_Piece, 0}},
                                Edge::Top, Edge::Bottom, Data::PipePuzzleSkin::Pipes);
    ASSERT_NE(m, nullptr);
    int completed = 0;
    m->PuzzleCompleted.Add([&completed] { ++completed; });
    // The straight in cell 8 stands north-south. One right turn makes it east-west, which lets the
    // path in from 7 and out at the exit.
    TapObject(Cell(m, 8), 0.3);
    // Plays the tap and leaves the clock to the loop. TapObject would run on for a set time, and
    // the wait below has to be measured from the winning frame itself.
    PlayTap(ViewOf<PipePuzzleView>()->gameObject()->transform()->Find("Frame/RotateRight")->gameObject());
    // Thirty frames are the limit, so a turn that never solves ends in the assertion and not in an
    // endless loop.
    for (int frame = 0; frame < 30 && !m->IsComplete(); ++frame)
        host.Step();  // up to the frame of the winning turn
    ASSERT_TRUE(m->IsComplete());
    EXPECT_EQ(m->Path().size(), 5u);
    // The sum is 0.5 + 1.0 + 2.5 = 4.0 seconds, of which 1.0 is for the five path tiles. The
    // checks stand at 3.95 and 4.05.
    StepSeconds(0.5 + 5 * 0.2 + 2.5 - 0.05);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(m->CompletionAnimator->GetInteger("SkinType"), 1);
    for (const auto& p : m->Path()) EXPECT_EQ(p->TileSprite->color(), PipePuzzleManager::_colorOrange);
}

TEST_F(PipePuzzle, AfterASaveAndALoadItReopensAsLeft) {
    UseSampleDatabase();
    auto* action = PuzzleScene<Actions::DisplayPipePuzzle>();
    action->DifficultyMin = action->DifficultyMax = 1;
    Enter(*action);
    StepSeconds(0.6);
    PipePuzzleManager* m = ViewOf<PipePuzzleView>()->Board();
    DragObject(Cell(m, 0), Cell(m, 1));
    TurnCell(m, 7, true);
    const auto left = m->PuzzlePieces[0]->GetPieceData();
    const auto turned = m->PuzzlePieces[7]->GetPieceData();
    ReopenAfterASave<Actions::DisplayPipePuzzle>();
    auto* view = ViewOf<PipePuzzleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Board()->PuzzlePieces[0]->PieceType, left.PieceType);
    EXPECT_EQ(view->Board()->PuzzlePieces[7]->Orientation, turned.PieceOrientation);
    // The swap and the turn make a total of 2, which is saved, while the current count begins
    // again with the new opening.
    EXPECT_EQ(Text(view->LabelCurMoves.get()), "0");
    EXPECT_EQ(Text(view->LabelTotalMoves.get()), "2");
}

TEST_F(PipePuzzle, BoardsThatDoNotFitAreLoggedAndNothingIsReadPastTheLists) {
    PipePuzzleManager* m = Open({X, X, X, X, X, X, X, X});
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Pipe puzzle requires 9 pieces, and found 8!"));
    EXPECT_EQ(m->PuzzlePieces[7]->PieceType, Kind::Cross_Piece);
    NewBoard();
    // The tile count is right this time and the edge value is what fails. The tap and the button
    // then leave the move count at zero.
    m = Open({X, X, X, X, X, X, X, X, X}, static_cast<Edge>(5));
    EXPECT_TRUE(host.log().Contains("Pipe puzzle cannot be set up"));
    TurnCell(m, 4, true);
    EXPECT_EQ(data->TotalMoves, 0);
}

TEST_F(PipePuzzle, AFullTurnEachWayInSingleStepsTurnsAQuarterAStep) {
    // Cell 0's tile turns; the start tile stays closed to the west, so nothing solves on the way.
    PipePuzzleManager* m = Open({L0, X, X, I0, X, X, X, X, X});
    ASSERT_NE(m, nullptr);
    PipePuzzlePiece* tile = m->PuzzlePieces[0].get();
    TapObject(tile->gameObject(), 0.3);
    const auto angle = [tile] { return tile->TileSprite->transform()->localEulerAngles().z; };
    for (const bool right : {true, false}) {
        for (int step = 0; step < 4; ++step) {
            const float before = angle();
            TapObject(ViewOf<PipePuzzleView>()
                          ->gameObject()
                          ->transform()
                          ->Find(right ? "Frame/RotateRight" : "Frame/RotateLeft")
                          ->gameObject(),
                      0.1);  // half way through the turn
            const float half = SignedTurn(before, angle());
            StepSeconds(0.3);
            const float whole = SignedTurn(before, angle());
            EXPECT_NEAR(whole, right ? -90.0f : 90.0f, 0.01f) << right << " step " << step;
            // The whole turn measures the same by either way round, so the sign at half time
            // decides: the short way right gives about -45 * -90, above zero, and the long way 135
            // * -90, below it.
            EXPECT_GT(half * whole, 0.0f) << right << " step " << step << ": the short way";
        }
        EXPECT_EQ(tile->Orientation, Turn::Orientation_0);
    }
    // Turning back doesn't take moves off: four right and four left make 8.
    EXPECT_EQ(data->TotalMoves, 8);
}

}  // namespace
}  // namespace puzzle_test
