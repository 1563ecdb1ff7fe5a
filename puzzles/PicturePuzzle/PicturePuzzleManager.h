#pragma once
// PicturePuzzleManager: the rules of the slide puzzle, on each grid template. A tile dragged onto
// a neighbour (left, right, above or below) swaps places with it; the picture is whole when
// every tile lies on its own position. Moves and the layout go straight into the state record.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UISprite.h"
#include "puzzles/Common/BoardMaterials.h"
#include "puzzles/PicturePuzzle/PicturePuzzleData.h"
#include "puzzles/PicturePuzzle/PicturePuzzleTile.h"

namespace Qor::Vor {

class PicturePuzzleManager : public engine::Behaviour, public PicturePuzzleManagerBase {
public:
    static void Describe(engine::assets::TypeBuilder<PicturePuzzleManager>& t) {
        t.Field("PuzzlePieces", &PicturePuzzleManager::PuzzlePieces)
            .Field("PuzzleMatOpaque", &PicturePuzzleManager::PuzzleMatOpaque)
            .Field("PuzzleMatTransparent", &PicturePuzzleManager::PuzzleMatTransparent)
            .Field("CompletedImage", &PicturePuzzleManager::CompletedImage)
            .Field("CompletedTween", &PicturePuzzleManager::CompletedTween)
            .Field("_swapHighlight", &PicturePuzzleManager::_swapHighlight);
    }

    /// Seconds from the solving swap to the whole picture, and from there to PuzzleCompleted.
    static constexpr float kRevealDelay = 0.5f;
    static constexpr float kCompletedDelay = 1.5f;

    engine::Event<int, int> MoveMade;
    engine::Event<> PuzzleCompleted;

    /// The grid's tiles in position order: tile k shows the part of the picture of position k.
    std::vector<engine::Ref<PicturePuzzlePiece>> PuzzlePieces;
    /// Shared by the tiles at rest and by the held tile; the board works on its own copies.
    engine::MaterialRef PuzzleMatOpaque, PuzzleMatTransparent;
    engine::Ref<engine::ui::UITexture> CompletedImage;
    engine::Ref<engine::ui::TweenRotation> CompletedTween;
    engine::Ref<engine::ui::UISprite> _swapHighlight;

    void InitializePuzzle();
    /// False (and nothing is set up) when the layout does not fit the grid's tiles.
    bool SetUpPicturePuzzle(std::shared_ptr<PuzzleSlideData> data);
    void CheckForWin();
    bool IsComplete() const { return _puzzleData && _puzzleData->Completed; }
    std::shared_ptr<PuzzleSlideData> SavePicturePuzzle() const { return _puzzleData; }

    void OnClickedPiece(PicturePuzzlePiece* piece);
    void OnHoverPiece(PicturePuzzlePiece* piece);
    void OnLetGoPiece(PicturePuzzlePiece* piece);

    /// The positions each position may swap with.
    static const std::vector<std::vector<int>>& SwapTable(PicturePuzzleType type);
    int CurrentMoveCount() const { return _curMoveCount; }
    PicturePuzzlePiece* Highlighted() const { return _swap.highlighted.get(); }
    /// The tile lying on a position, or null.
    PicturePuzzlePiece* PieceAt(int position) const;

protected:
    void OnDestroy() override;

private:
    engine::Routine CoroutineCompleted();
    engine::GameObject* Marker() const;

    int _curMoveCount = 0;
    std::vector<glm::vec3> _puzzlePiecePos;
    /// The swap table, the held tile and the highlighted one.
    SwapSelection<PicturePuzzlePiece> _swap;
    std::shared_ptr<PuzzleSlideData> _puzzleData;
    BoardMaterials _materials;
};

}  // namespace Qor::Vor
