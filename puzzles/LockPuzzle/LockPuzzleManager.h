#pragma once
// LockPuzzleManager: the rules of the lock puzzle: a 6 x 6 grid of cells, blocks that slide
// along their line up to the nearest taken cell, and the key that leaves through the goal slot.

#include <array>
#include <memory>
#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "engine/ui/UILabel.h"
#include "puzzles/LockPuzzle/LockPuzzleBlock.h"

namespace Qor::Vor {

class LockPuzzleManager : public engine::Behaviour, public LockPuzzleManagerBase {
public:
    using Prefab = engine::assets::ResourceRef<engine::assets::Template>;
    static void Describe(engine::assets::TypeBuilder<LockPuzzleManager>& t) {
        t.Field("xSpaceValue", &LockPuzzleManager::xSpaceValue)
            .Field("ySpaceValue", &LockPuzzleManager::ySpaceValue)
            .Field("SocketPrefab", &LockPuzzleManager::SocketPrefab)
            .Field("SocketGridParent", &LockPuzzleManager::SocketGridParent)
            .Field("PuzzlePieceParent", &LockPuzzleManager::PuzzlePieceParent)
            .Field("PuzzlePiece_Size2", &LockPuzzleManager::PuzzlePiece_Size2)
            .Field("PuzzlePiece_Size3", &LockPuzzleManager::PuzzlePiece_Size3)
            .Field("GoalSocket", &LockPuzzleManager::GoalSocket)
            .Field("LabelReferenceID", &LockPuzzleManager::LabelReferenceID);
    }

    engine::Event<int, int> MoveMade;
    engine::Event<> PuzzleCompleted;

    float xSpaceValue = 100.0f;
    float ySpaceValue = 100.0f;
    Prefab SocketPrefab;
    engine::Ref<engine::GameObject> SocketGridParent;
    engine::Ref<engine::GameObject> PuzzlePieceParent;
    Prefab PuzzlePiece_Size2, PuzzlePiece_Size3;
    engine::Ref<LockPuzzleSocket> GoalSocket;
    engine::Ref<engine::ui::UILabel> LabelReferenceID;

    void SetUpLockPuzzle(std::shared_ptr<LockPuzzleData> data);
    bool IsComplete() const { return _puzzleData && _puzzleData->Completed; }
    void OnPuzzlePieceSelected(LockPuzzlePiece* piece);
    void OnPuzzlePieceDeselected(LockPuzzlePiece* piece);

    /// The cells a block covers (horizontal: rightwards from its anchor; vertical: downwards).
    std::vector<LockPuzzleSocket*> GetSocketsForPiece(const LockPuzzlePiece& piece) const;
    void EmptySockets(const LockPuzzlePiece& piece);
    void OccupySockets(const LockPuzzlePiece& piece);
    /// The lowest and highest anchors the block can reach, its own cells counted free.
    LockPuzzleSocket* GetMinValidSocket(const LockPuzzlePiece& piece) const;
    LockPuzzleSocket* GetMaxValidSocket(const LockPuzzlePiece& piece) const;
    /// The cell of the block's line nearest its position (the goal slot for the key, see there).
    LockPuzzleSocket* GetNearestSocket(const LockPuzzlePiece& piece) const;
    void PuzzleSolved();

    LockPuzzleSocket* Socket(int x, int y) const;
    const std::vector<engine::Ref<LockPuzzlePiece>>& Pieces() const { return _puzzlePieces; }
    int CurrentMoveCount() const { return _curMoveCount; }

protected:
    void OnDestroy() override;

private:
    bool IsFree(int x, int y) const;
    void CreatePiece(int k, const LockPuzzlePieceBase::PuzzlePieceData& r);

    std::array<std::array<engine::Ref<LockPuzzleSocket>, kGridHeight>, kGridWidth> _socketGrid;
    std::vector<engine::Ref<LockPuzzlePiece>> _puzzlePieces;
    std::shared_ptr<LockPuzzleData> _puzzleData;
    int _curMoveCount = 0;
};

}  // namespace Qor::Vor
