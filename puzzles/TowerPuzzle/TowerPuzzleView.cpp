/*
 * Picks the board template that matches the record's height, has the board made from it,
 * initialises that board and only then hands it the record and the zones.
 */
#include "puzzles/TowerPuzzle/TowerPuzzleView.h"

namespace Qor::Vor {

void TowerPuzzleView::CreateTowerPuzzle(std::shared_ptr<TowerPuzzleManagerBase::PuzzleTowerData> data) {
    if (!data) {
        engine::Log::Error("TowerPuzzle has no save data - Missing database entry?");
        return;
    }
    using Type = TowerPuzzleManagerBase::TowerPuzzleType;
    // A height outside these three gives a null template; a null board then ends the call before
    // any setup.
    const Prefab* prefab = data->PuzzleType == Type::Height_4   ? &TowerPrefab_4Height
                           : data->PuzzleType == Type::Height_5 ? &TowerPrefab_5Height
                           : data->PuzzleType == Type::Height_6 ? &TowerPrefab_6Height
                                                                : nullptr;
    TowerPuzzleManager* board = MakeBoard(prefab);
    if (!board) return;
    board->InitializePuzzle();
    board->SetUpTowerPuzzle(data, Zones);
    Attach(data->AbilityType, data->TotalMoves);
}

}  // namespace Qor::Vor
