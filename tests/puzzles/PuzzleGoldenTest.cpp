// Golden pictures of the puzzle views, drawn offscreen by SDL's software renderer on the fixed
// clock: the code puzzle with two scored guesses, and the lock puzzle while a block is dragged.

#include <filesystem>

#include "puzzles/CodePuzzle/CodePuzzleView.h"
#include "puzzles/LockPuzzle/LockPuzzleView.h"
#include "tests/puzzles/PuzzleWorld.h"
#include "tests/support/Golden.h"

namespace puzzle_test {
namespace {

using namespace Qor::Vor;
namespace ui = engine::ui;

class PuzzleGolden : public PuzzleWorld {
protected:
    void Capture(const char* file) {
        auto image = offscreen->render->Capture();
        ASSERT_TRUE(image) << image.error().message;
        vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / file);
    }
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
    block->Dispatch(down);
    block->Dispatch(ui::DragStartEvent());
    block->Dispatch(ui::DragEvent({-50.0f, 0.0f}));
    host.Step();
    Capture("lock_puzzle_mid_drag.png");
}

}  // namespace
}  // namespace puzzle_test
