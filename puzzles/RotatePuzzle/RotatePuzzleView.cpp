/*
 * Makes the dial board from its template, subscribes it to its dials before filling them from the
 * record, then attaches it with the record's ability type and move total.
 */
#include "puzzles/RotatePuzzle/RotatePuzzleView.h"

namespace Qor::Vor {

void RotatePuzzleView::CreateRotatePuzzle(std::shared_ptr<RotatePuzzleManagerBase::RotatePuzzleData> data) {
    if (!data) {
        engine::Log::Error(kNoSaveData);
        return;
    }
    RotatePuzzleManager* board = MakeBoard(&RotatePuzzlePrefab);
    if (!board) return;
    board->InitializePuzzle();
    board->SetUpRotatePuzzle(data);
    Attach(data->AbilityType, data->TotalMoves);
}

}  // namespace Qor::Vor
