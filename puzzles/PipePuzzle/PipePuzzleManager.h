#pragma once
// PipePuzzleManager: the rules of the pipe puzzle, on the board template: the last touched tile
// turns a quarter with the view's buttons, a tile dragged onto an orthogonal neighbour swaps with
// it, and a chain of joined tiles from the entry on the left edge to the exit on the right solves
// it. Moves and the layout go straight into the state record.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "puzzles/PipePuzzle/PipePuzzleTile.h"

namespace Qor::Vor {

class PipePuzzleManager : public engine::Behaviour, public PipePuzzleManagerBase {
public:
    static void Describe(engine::assets::TypeBuilder<PipePuzzleManager>& t) {
        t.Field("PuzzlePieces", &PipePuzzleManager::PuzzlePieces)
            .Field("PipeAssets", &PipePuzzleManager::PipeAssets)
            .Field("WireAssets", &PipePuzzleManager::WireAssets)
            .Field("CompletionAnimator", &PipePuzzleManager::CompletionAnimator)
            .Field("SpriteStart", &PipePuzzleManager::SpriteStart)
            .Field("SpriteEnd", &PipePuzzleManager::SpriteEnd)
            .Field("_swapHighlight", &PipePuzzleManager::_swapHighlight);
    }

    static constexpr float kRevealDelay = 0.5f;
    static constexpr float kPathStep = 0.2f;
    static constexpr float kCompletedDelay = 2.5f;
    /// How far the entry and exit markers sit out from their tiles.
    static constexpr float kMarkerOffset = 119.0f;
    static constexpr engine::Color _colorOrange{1.0f, 0.5019608f, 0.28627452f, 1.0f};

    engine::Event<int, int> MoveMade;
    engine::Event<> PuzzleCompleted;

    /// The nine tiles: PuzzlePieces[cell] is always the tile in that cell.
    std::vector<engine::Ref<PipePuzzlePiece>> PuzzlePieces;
    std::vector<engine::Ref<engine::GameObject>> PipeAssets, WireAssets;
    engine::Ref<engine::Animator> CompletionAnimator;
    engine::Ref<engine::GameObject> SpriteStart, SpriteEnd;
    engine::Ref<engine::GameObject> _swapHighlight;

    void InitializePuzzle();
    /// False (and no tile is set up) when the layout does not fit the board.
    bool SetUpPipePuzzle(std::shared_ptr<PuzzlePipeData> data);
    void RotatePieceRight();
    void RotatePieceLeft();
    void RotatePiece(PipePuzzlePiece* piece, bool isClockwise);
    void CheckForWin();
    bool RecursiveFindPath(PipePuzzlePiece* piece);
    PipePuzzlePiece* GetNeighborInDirection(const PipePuzzlePiece* piece, Direction d) const;
    static Direction GetOppositeDirection(Direction d);
    void OnClickedPiece(PipePuzzlePiece* piece);
    void OnHoverPiece(PipePuzzlePiece* piece);
    void OnLetGoPiece(PipePuzzlePiece* piece);
    std::shared_ptr<PuzzlePipeData> SavePipePuzzle() const { return _puzzleData; }
    bool IsComplete() const { return _puzzleData && _puzzleData->Completed; }

    int CurrentMoveCount() const { return _curMoveCount; }
    /// The winning path, from the exit back to the entry.
    const std::vector<engine::Ref<PipePuzzlePiece>>& Path() const { return _piecesPath; }
    static const std::vector<std::vector<int>>& SwapTable();

protected:
    void OnDestroy() override;

private:
    engine::Routine CoroutineCompleted();
    PipePuzzlePiece* PieceInCell(int cell) const;

    int _curMoveCount = 0;
    std::vector<engine::Ref<PipePuzzlePiece>> _piecesPath;
    int _startIndex = 0, _endIndex = 2;
    std::vector<glm::vec3> _puzzlePiecePos;
    /// The swap table, the held tile and the highlighted one.
    SwapSelection<PipePuzzlePiece> _swap;
    engine::Ref<PipePuzzlePiece> _lastInteractedPiece;
    std::shared_ptr<PuzzlePipeData> _puzzleData;
};

}  // namespace Qor::Vor
