/*
 * Ties the puzzle classes to the string keys by which asset files name them, covering the host,
 * the views with their managers and pieces, the state-machine actions and the legacy popups.
 */
#include "puzzles/PuzzleTypes.h"

#include "engine/assets/Registry.h"
#include "puzzles/Actions/DisplayCodePuzzle.h"
#include "puzzles/Actions/DisplayLockPuzzle.h"
#include "puzzles/Actions/DisplayPipePuzzle.h"
#include "puzzles/Actions/DisplayRotatePuzzle.h"
#include "puzzles/Actions/DisplaySlidePuzzle.h"
#include "puzzles/Actions/DisplayTowerPuzzle.h"
#include "puzzles/CodePuzzle/CodePuzzleView.h"
#include "puzzles/Host/PuzzleViewController.h"
#include "puzzles/Legacy/TestPuzzle.h"
#include "puzzles/Legacy/Vor_PuzzlePopupBase.h"
#include "puzzles/LockPuzzle/LockPuzzleView.h"
#include "puzzles/PicturePuzzle/PicturePuzzleView.h"
#include "puzzles/PipePuzzle/PipePuzzleView.h"
#include "puzzles/Registry/Vor_PuzzleManager.h"
#include "puzzles/RotatePuzzle/RotatePuzzleView.h"
#include "puzzles/TowerPuzzle/TowerPuzzleView.h"

namespace Qor::Vor {

// The compiler does not compare a key with its class, so renaming a class leaves its key as it
// was. Changing a key means changing the files that use it too.
void RegisterPuzzleTypes() {
    using engine::assets::Register;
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
    Register<PicturePuzzleView>("PicturePuzzleView");
    Register<PicturePuzzleManager>("PicturePuzzleManager");
    Register<PicturePuzzlePiece>("PicturePuzzlePiece");
    Register<RotatePuzzleView>("RotatePuzzleView");
    Register<RotatePuzzleManager>("RotatePuzzleManager");
    Register<RotatePuzzleDial>("RotatePuzzleDial");
    // A pipe board needs all three entries: the view holds the board's template, and the manager's
    // described PuzzlePieces field refers to the tiles.
    Register<PipePuzzleView>("PipePuzzleView");
    Register<PipePuzzleManager>("PipePuzzleManager");
    Register<PipePuzzlePiece>("PipePuzzlePiece");
    Register<TowerPuzzleView>("TowerPuzzleView");
    Register<TowerPuzzleManager>("TowerPuzzleManager");
    Register<TowerPuzzleZone>("TowerPuzzleZone");
    Register<TowerPuzzlePiece>("TowerPuzzlePiece");
    // The keys leave out the Actions qualifier; the Display prefix is what tells these actions
    // apart from the views and managers above.
    Register<Actions::DisplayCodePuzzle>("DisplayCodePuzzle");
    Register<Actions::DisplayLockPuzzle>("DisplayLockPuzzle");
    Register<Actions::DisplaySlidePuzzle>("DisplaySlidePuzzle");
    Register<Actions::DisplayRotatePuzzle>("DisplayRotatePuzzle");
    Register<Actions::DisplayPipePuzzle>("DisplayPipePuzzle");
    Register<Actions::DisplayTowerPuzzle>("DisplayTowerPuzzle");
    // Vor_ is part of the class name here and stays in the key, while the namespace Vor appears in
    // no key.
    Register<Vor_PuzzlePopupBase>("Vor_PuzzlePopupBase");
    Register<Vor_PuzzlePopupSlide>("Vor_PuzzlePopupSlide");
    // Qualified in full because the class sits in Qor::Tests, outside this namespace; its key is
    // still the bare class name.
    Register<Qor::Tests::TestPuzzle>("TestPuzzle");
}

}  // namespace Qor::Vor
