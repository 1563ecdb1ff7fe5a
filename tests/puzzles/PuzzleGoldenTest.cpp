// Golden pictures of the puzzle views, drawn offscreen by SDL's software renderer on the fixed
// clock: the code puzzle with two scored guesses, the lock puzzle while a block is dragged, the
// slide and tower puzzles while a piece is dragged over another, and the rotate and pipe puzzles
// in both skins after a turn.

#include <filesystem>

#include "puzzles/CodePuzzle/CodePuzzleView.h"
#include "puzzles/LockPuzzle/LockPuzzleView.h"
#include "puzzles/PicturePuzzle/PicturePuzzleView.h"
#include "puzzles/PipePuzzle/PipePuzzleView.h"
#include "puzzles/RotatePuzzle/RotatePuzzleView.h"
#include "puzzles/TowerPuzzle/TowerPuzzleView.h"
#include "tests/puzzles/PuzzleWorld.h"
#include "tests/support/Golden.h"

namespace puzzle_test {
namespace {

using namespace Qor::Vor;
namespace ui = engine::ui;

// Each test sets up the renderer, then the host, opens a puzzle, lets a set time pass and captures
// the frame. The golden files are tied to the 1280 by 720 size and to the waits and moves made
// before the capture, so changing one of these can change the picture.
class PuzzleGolden : public PuzzleWorld {
protected:
    void Capture(const char* file) {
        auto image = offscreen->render->Capture();
        // A fatal assertion here leaves only this helper; the test that called it runs on. It also
        // keeps an empty result from being dereferenced below.
        ASSERT_TRUE(image) << image.error().message;
        vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / file);
    }
    void Offscreen() {
        // The new renderer is built before the assignment destroys the old one, so in the loops
        // over two skins both exist for a moment. If it reports an error, the helper returns
        // before the host is added.
        offscreen = std::make_unique<vor_test::OffscreenRender>(host.headless().world(), glm::ivec2{1280, 720});
        ASSERT_TRUE(offscreen->error.empty()) << offscreen->error;
        AddHost();
    }
    /// Starts a drag from one object to another over a second and shows its middle.
    void HoldHalfway(const engine::GameObject* from, const engine::GameObject* to) {
        // The script line is a start time, the word drag, two pixel positions and a length in
        // seconds. Positions are rounded to whole pixels, so 412.6 is written as 413.
        host.PlayScript("0 drag " + std::to_string(std::lround(PixelOf(from).x)) + " " + std::to_string(std::lround(PixelOf(from).y)) +
                        " " + std::to_string(std::lround(PixelOf(to).x)) + " " + std::to_string(std::lround(PixelOf(to).y)) + " 1.0");
        // At 0.8 of the drag's one second the pointer is still down. A wait past 1.0 would drop
        // the piece before the capture.
        StepSeconds(0.8);
    }
    void TapButton(const char* path) {
        TapObject(PuzzleViewController::Instance()->CurrentPuzzle()->transform()->Find(path)->gameObject(), 0.6);
    }
    // Draws the host's world. As a member of the derived class it is destroyed before the members
    // of the base, so the renderer goes before the world it draws.
    std::unique_ptr<vor_test::OffscreenRender> offscreen;
};

TEST_F(PuzzleGolden, TheCodePuzzleWithTwoScoredGuesses) {
    offscreen = std::make_unique<vor_test::OffscreenRender>(host.headless().world(), glm::ivec2{1280, 720});
    ASSERT_TRUE(offscreen->error.empty()) << offscreen->error;
    AddHost();
    auto data = std::make_shared<CodePuzzleManagerBase::CodePuzzleData>();
    data->SolutionSize = 4;
    data->SymbolSize = 6;
    data->AbilityType = PuzzleAbilityType::Lore;
    data->PuzzleSolution = {0, 2, 1, 3};
    data->TotalMoves = 3;
    ASSERT_TRUE(PuzzleViewController::StartCodePuzzle(data, [](bool) {}));
    auto* view = dynamic_cast<CodePuzzleView*>(PuzzleViewController::Instance()->CurrentPuzzle());
    ASSERT_NE(view, nullptr);
    // Neither guess solves the code 0, 2, 1, 3, so the board stays open for the picture. The first
    // repeats a 1 that the code holds once, in another place, beside two symbols it lacks. The
    // second has 0 and 3 in place, and 1 and 2 exchanged.
    view->CodePuzzle->SubmitGuess({1, 1, 4, 5});
    view->CodePuzzle->SubmitGuess({0, 1, 2, 3});
    StepSeconds(1.0);
    Capture("code_puzzle_two_guesses.png");
}

TEST_F(PuzzleGolden, TheLockPuzzleWhileABlockIsDragged) {
    offscreen = std::make_unique<vor_test::OffscreenRender>(host.headless().world(), glm::ivec2{1280, 720});
    ASSERT_TRUE(offscreen->error.empty()) << offscreen->error;
    AddHost();
    using Piece = LockPuzzlePieceBase::PuzzlePieceData;
    using Dir = LockPuzzlePieceBase::DragDirection;
    auto data = std::make_shared<LockPuzzleManagerBase::LockPuzzleData>();
    data->ReferenceID = "Lock_Orchard_Hard";
    data->AbilityType = PuzzleAbilityType::Agility;
    // Each entry gives length, x, y, direction and whether it is the goal piece. The order
    // matters, because the test later takes the block at index 3.
    for (const Piece& p : std::vector<Piece>{{2, 1, 3, Dir::Horizontal, true}, {3, 3, 5, Dir::Vertical, false},
                                             {2, 4, 3, Dir::Vertical, false}, {3, 1, 2, Dir::Horizontal, false},
                                             {2, 3, 0, Dir::Horizontal, false}, {2, 4, 5, Dir::Horizontal, false},
                                             {2, 5, 4, Dir::Vertical, false}})
        data->PuzzlePieces.push_back(std::make_shared<Piece>(p));
    ASSERT_TRUE(PuzzleViewController::StartLockPuzzle(data, [](bool) {}));
    auto* view = dynamic_cast<LockPuzzleView*>(PuzzleViewController::Instance()->CurrentPuzzle());
    ASSERT_NE(view, nullptr);
    StepSeconds(1.0);
    LockPuzzlePiece* block = view->LockPuzzle->Pieces()[3].get();  // the three-cell block on row 2
    ui::PressEvent down(true);
    // The events go straight to the block, with no pixel positions or script involved. No release
    // follows the drag of -50 in x, so the block is still held when the frame is captured.
    block->Dispatch(down);
    block->Dispatch(ui::DragStartEvent());
    block->Dispatch(ui::DragEvent({-50.0f, 0.0f}));
    host.Step();
    Capture("lock_puzzle_mid_drag.png");
}

TEST_F(PuzzleGolden, TheSlidePuzzleWhileATileIsDraggedOverItsNeighbour) {
    Offscreen();
    auto data = std::make_shared<PicturePuzzleManagerBase::PuzzleSlideData>();
    data->PuzzleType = PicturePuzzleManagerBase::PicturePuzzleType::Puzzle4x2;
    // Eight places for a 4x2 board, with each number from 0 to 7 used once.
    data->PuzzleLayout = {5, 0, 3, 7, 1, 4, 2, 6};
    data->PuzzleImage.SetPath("Textures/Scenarios/Scenario_Greyhallow");
    data->AbilityType = PuzzleAbilityType::Observation;
    data->TotalMoves = 4;
    ASSERT_TRUE(PuzzleViewController::StartPicturePuzzle(data, [](bool) {}));
    StepSeconds(1.0);
    PicturePuzzleManager* m = ViewOf<PicturePuzzleView>()->Board();
    HoldHalfway(m->PieceAt(5)->gameObject(), m->PieceAt(6)->gameObject());
    Capture("slide_puzzle_mid_drag.png");
}

TEST_F(PuzzleGolden, TheRotatePuzzleInBothSkinsAfterATurn) {
    using Data = RotatePuzzleManagerBase::RotatePuzzleData;
    for (const auto skin : {Data::RotatePuzzleSkin::Stone, Data::RotatePuzzleSkin::Metal}) {
        NewBoard();
        Offscreen();
        auto data = std::make_shared<Data>();
        const int orientations[] = {0, 60, 240, 120};
        // Six entries a dial. The first three dials have a -1, at index 2, 4 and 1, and the last
        // has none, so both kinds are in the picture.
        const std::vector<int> orders[] = {{0, 1, -1, 3, 4, 5}, {0, 1, 2, 3, -1, 5}, {0, -1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}};
        for (int i = 0; i < 4; ++i)
            data->PuzzleLayout.push_back(std::make_shared<Data::RotateDialData>(
                Data::RotateDialData{static_cast<Data::RotateDialOrientation>(orientations[i]), orders[i]}));
        data->PuzzleSkin = skin;
        data->AbilityType = PuzzleAbilityType::Will;
        ASSERT_TRUE(PuzzleViewController::StartRotatePuzzle(data, [](bool) {}));
        StepSeconds(1.0);
        RotatePuzzleManager* m = ViewOf<RotatePuzzleView>()->Board();
        TapObject(m->PuzzleDials[2]->Symbols[0]->gameObject());
        TapButton("Frame/RotateRight");
        Capture(skin == Data::RotatePuzzleSkin::Metal ? "rotate_puzzle_metal.png" : "rotate_puzzle_stone.png");
    }
}

TEST_F(PuzzleGolden, ThePipePuzzleInBothSkinsAfterATurn) {
    using Data = PipePuzzleManagerBase::PuzzlePipeData;
    using Kind = Data::PipePuzzlePiece_Type;
    for (const auto skin : {Data::PipePuzzleSkin::Wires, Data::PipePuzzleSkin::Pipes}) {
        NewBoard();
        Offscreen();
        auto data = std::make_shared<Data>();
        // The two arrays are read side by side: cell 2 is a T at 180. Turns have to be multiples
        // of 90, as they are cast to the orientation.
        const Kind kinds[] = {Kind::LShape_Piece, Kind::Straight_Piece, Kind::TShape_Piece, Kind::Cross_Piece, Kind::Straight_Piece,
                              Kind::TShape_Piece, Kind::LShape_Piece, Kind::Cross_Piece, Kind::Straight_Piece};
        const int turns[] = {90, 0, 180, 0, 0, 270, 270, 0, 90};
        for (int i = 0; i < 9; ++i)
            data->PuzzleLayout.push_back(std::make_shared<PipePuzzleManagerBase::PipeTileData>(
                PipePuzzleManagerBase::PipeTileData{kinds[i], static_cast<Data::PipeOrientation>(turns[i])}));
        data->Start_Left = Data::PipePuzzleEdgeConnection::Middle;
        data->Exit_Right = Data::PipePuzzleEdgeConnection::Top;
        data->PuzzleSkin = skin;
        data->AbilityType = PuzzleAbilityType::Agility;
        ASSERT_TRUE(PuzzleViewController::StartPipePuzzle(data, [](bool) {}));
        StepSeconds(1.0);
        PipePuzzleManager* m = ViewOf<PipePuzzleView>()->Board();
        TapObject(m->PuzzlePieces[2]->gameObject(), 0.4);
        // The left turn takes the T in cell 2 from 180 to 90. The board stays unsolved: the cross
        // in cell 3 leads on to cells 0 and 6, but the straights in 1 and 4 stand north-south and
        // the L in 6 opens only north and west, so there is no way east.
        TapButton("Frame/RotateLeft");
        Capture(skin == Data::PipePuzzleSkin::Pipes ? "pipe_puzzle_pipes.png" : "pipe_puzzle_wires.png");
    }
}

TEST_F(PuzzleGolden, TheTowerPuzzleWhileABlockIsDraggedOverAZone) {
    Offscreen();
    auto data = std::make_shared<TowerPuzzleManagerBase::PuzzleTowerData>();
    data->PuzzleType = TowerPuzzleManagerBase::TowerPuzzleType::Height_6;
    // The three lists hold 0 to 5 once each, six blocks for Height_6.
    data->PuzzleLayout = {{0, 5}, {1, 2, 4}, {3}};
    data->AbilityType = PuzzleAbilityType::Influence;
    ASSERT_TRUE(PuzzleViewController::StartTowerPuzzle(data, [](bool) {}));
    StepSeconds(1.0);
    auto* view = ViewOf<TowerPuzzleView>();
    // HoldHalfway returns before the drop, so the picture shows the piece above a layout that has
    // not changed yet.
    HoldHalfway(view->Board()->PuzzlePieces[1]->gameObject(), view->Zones[2]->gameObject());
    Capture("tower_puzzle_mid_drag.png");
}

}  // namespace
}  // namespace puzzle_test
