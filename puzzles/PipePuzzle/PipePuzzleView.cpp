/*
 * Opens the pipe puzzle on a record: makes the board, initializes it, lays out the tiles, then
 * attaches the view with the record's ability type and move total.
 */
#include "puzzles/PipePuzzle/PipePuzzleView.h"

namespace Qor::Vor {

void PipePuzzleView::CreatePipePuzzle(std::shared_ptr<PipePuzzleManagerBase::PuzzlePipeData> data) {
    if (!data) {
        engine::Log::Error("PipePuzzle has no save data - Missing database entry?");
        return;
    }
    PipePuzzleManager* board = MakeBoard(&PipePuzzlePrefab);
    if (!board) return;
    board->InitializePuzzle();
    board->SetUpPipePuzzle(data);
    Attach(data->AbilityType, data->TotalMoves);
}

}  // namespace Qor::Vor
