#pragma once
// TowerPuzzleView: the tower puzzle's view: its three zones, and the board of blocks (one
// template a height) made when the puzzle is created.

#include "puzzles/Host/PuzzleBoardView.h"
#include "puzzles/TowerPuzzle/TowerPuzzleManager.h"

namespace Qor::Vor {

class TowerPuzzleView : public PuzzleBoardView<TowerPuzzleManager> {
public:
    static void Describe(engine::assets::TypeBuilder<TowerPuzzleView>& t) {
        PuzzleViewBase::Describe(t);
        t.Field("TowerPrefab_4Height", &TowerPuzzleView::TowerPrefab_4Height)
            .Field("TowerPrefab_5Height", &TowerPuzzleView::TowerPrefab_5Height)
            .Field("TowerPrefab_6Height", &TowerPuzzleView::TowerPrefab_6Height)
            .Field("Zones", &TowerPuzzleView::Zones);
    }
    Prefab TowerPrefab_4Height, TowerPrefab_5Height, TowerPrefab_6Height;
    std::vector<engine::Ref<TowerPuzzleZone>> Zones;

    void CreateTowerPuzzle(std::shared_ptr<TowerPuzzleManagerBase::PuzzleTowerData> data);
    bool Create(const std::shared_ptr<PuzzleDataBase>& data) override {
        return CreateWith(data, &TowerPuzzleView::CreateTowerPuzzle);
    }
};

}  // namespace Qor::Vor
