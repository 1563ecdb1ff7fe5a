/*
 * Turns a slide record into a playable board: the grid type selects the template, the board is
 * made from it, and the record's ability type and move total are attached last.
 */
#include "puzzles/PicturePuzzle/PicturePuzzleView.h"

namespace Qor::Vor {

void PicturePuzzleView::CreatePicturePuzzle(std::shared_ptr<PicturePuzzleManagerBase::PuzzleSlideData> data) {
    if (!data) {
        engine::Log::Error(kNoSaveData);
        return;
    }
    using Type = PicturePuzzleManagerBase::PicturePuzzleType;
    const Prefab* prefab = data->PuzzleType == Type::Puzzle3x3   ? &PicturePuzzle3x3Prefab
                           : data->PuzzleType == Type::Puzzle3x2 ? &PicturePuzzle3x2Prefab
                           : data->PuzzleType == Type::Puzzle4x2 ? &PicturePuzzle4x2Prefab
                                                                 : nullptr;
    PicturePuzzleManager* board = MakeBoard(prefab);
    if (!board) return;
    // Has to precede set-up, which compares the layout's size with the tile positions noted here.
    board->InitializePuzzle();
    board->SetUpPicturePuzzle(data);
    Attach(data->AbilityType, data->TotalMoves);
}

}  // namespace Qor::Vor
