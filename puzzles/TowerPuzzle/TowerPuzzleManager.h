#pragma once
// TowerPuzzleManager: the rules of the tower puzzle, on each board template: the top block of a
// zone is dragged onto another zone; the puzzle is solved when one zone holds every block with
// the lowest number on top. The stacks go straight into the state record after every move.

#include <memory>
#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "puzzles/Common/BoardMaterials.h"
#include "puzzles/TowerPuzzle/TowerPuzzleZone.h"

namespace Qor::Vor {

class TowerPuzzleManager : public engine::Behaviour, public TowerPuzzleManagerBase {
public:
    static void Describe(engine::assets::TypeBuilder<TowerPuzzleManager>& t) {
        t.Field("BlockTexture", &TowerPuzzleManager::BlockTexture)
            .Field("PuzzleMatOpaque", &TowerPuzzleManager::PuzzleMatOpaque)
            .Field("PuzzleMatTransparent", &TowerPuzzleManager::PuzzleMatTransparent)
            .Field("PuzzlePieces", &TowerPuzzleManager::PuzzlePieces);
    }

    /// Seconds from the winning move to PuzzleCompleted, in two waits.
    static constexpr float kCompletedDelay = 0.5f;

    engine::Event<int, int> MoveMade;
    engine::Event<> PuzzleCompleted;

    engine::assets::ResourceRef<engine::Texture> BlockTexture;
    /// Shared by the blocks at rest and by the held block; the board works on its own copies.
    engine::MaterialRef PuzzleMatOpaque, PuzzleMatTransparent;
    /// By block number.
    std::vector<engine::Ref<TowerPuzzlePiece>> PuzzlePieces;

    void InitializePuzzle();
    void SetUpTowerPuzzle(std::shared_ptr<PuzzleTowerData> data, const std::vector<engine::Ref<TowerPuzzleZone>>& zones);
    void OnClickedPiece(TowerPuzzlePiece* block);
    void OnLetGoPiece(TowerPuzzlePiece* block);
    void OnZoneHover(TowerPuzzleZone* zone);
    void SavePuzzle();
    void CheckForWin();
    void UnregisterPuzzlePieceEvents(TowerPuzzlePiece* block);
    bool IsComplete() const { return _puzzleData && _puzzleData->Completed; }

    int CurrentMoveCount() const { return _curMoveCount; }
    TowerPuzzleZone* HoveredZone() const { return _curHoveredZone.get(); }

protected:
    void OnDestroy() override;

private:
    engine::Routine CoroutineCompleted();
    void SetCollidersEnabled(bool enabled);

    std::vector<engine::Ref<TowerPuzzleZone>> _zones;
    engine::Ref<TowerPuzzleZone> _curHoveredZone;
    engine::Ref<TowerPuzzlePiece> _curSelectedPiece;
    int _curMoveCount = 0;
    std::shared_ptr<PuzzleTowerData> _puzzleData;
    BoardMaterials _materials;
};

}  // namespace Qor::Vor
