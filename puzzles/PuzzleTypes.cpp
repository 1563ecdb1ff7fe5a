#include "puzzles/PuzzleTypes.h"

#include "engine/assets/Registry.h"
#include "engine/render/Layers.h"
#include "puzzles/Actions/DisplayCodePuzzle.h"
#include "puzzles/Actions/DisplayLockPuzzle.h"
#include "puzzles/Actions/DisplayPipePuzzle.h"
#include "puzzles/Actions/DisplayRotatePuzzle.h"
#include "puzzles/Actions/DisplaySlidePuzzle.h"
#include "puzzles/Actions/DisplayTowerPuzzle.h"
#include "puzzles/CodePuzzle/CodePuzzleView.h"
#include "puzzles/Host/PuzzleViewController.h"
#include "puzzles/LockPuzzle/LockPuzzleView.h"
#include "puzzles/Registry/Vor_PuzzleManager.h"

namespace Qor::Vor {

namespace {
// The layer the puzzle views draw on, above the board.
constexpr int kPuzzleLayer = 10;
}  // namespace

void RegisterPuzzleTypes() {
    using engine::assets::Register;
    if (engine::LayerMask::NameToLayer("PuzzleUI") < 0 && engine::LayerMask::LayerToName(kPuzzleLayer).empty())
        (void)engine::LayerMask::SetLayerName(kPuzzleLayer, "PuzzleUI");
    Register<PuzzleViewController>("PuzzleViewController");
    Register<Vor_PuzzleManager>("Vor_PuzzleManager");
    Register<CodePuzzleView>("CodePuzzleView");
    Register<CodePuzzleManager>("CodePuzzleManager");
    Register<CodePuzzleCodePieceManager>("CodePuzzleCodePieceManager");
    Register<CodePuzzleCodePiece>("CodePuzzleCodePiece");
    Register<CodePuzzleGuessSocket>("CodePuzzleGuessSocket");
    Register<CodePuzzleGuessSocketManager>("CodePuzzleGuessSocketManager");
    Register<CodePuzzleGuessAttempt>("CodePuzzleGuessAttempt");
    Register<LockPuzzleView>("LockPuzzleView");
    Register<LockPuzzleManager>("LockPuzzleManager");
    Register<LockPuzzleSocket>("LockPuzzleSocket");
    Register<LockPuzzlePiece>("LockPuzzlePiece");
    Register<Actions::DisplayCodePuzzle>("DisplayCodePuzzle");
    Register<Actions::DisplayLockPuzzle>("DisplayLockPuzzle");
    Register<Actions::DisplaySlidePuzzle>("DisplaySlidePuzzle");
    Register<Actions::DisplayRotatePuzzle>("DisplayRotatePuzzle");
    Register<Actions::DisplayPipePuzzle>("DisplayPipePuzzle");
    Register<Actions::DisplayTowerPuzzle>("DisplayTowerPuzzle");
}

}  // namespace Qor::Vor
