#pragma once
// RotatePuzzleManager: the rules of the rotate puzzle, on the dial set's template: the picked dial
// turns one sector at a time with the view's two buttons; the lock opens when every dial is home.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "puzzles/RotatePuzzle/RotatePuzzleData.h"
#include "puzzles/RotatePuzzle/RotatePuzzleDial.h"

namespace Qor::Vor {

class RotatePuzzleManager : public engine::Behaviour, public RotatePuzzleManagerBase {
public:
    static void Describe(engine::assets::TypeBuilder<RotatePuzzleManager>& t) {
        t.Field("PuzzleDials", &RotatePuzzleManager::PuzzleDials)
            .Field("CompletionAnimator", &RotatePuzzleManager::CompletionAnimator);
    }

    static constexpr float kRevealDelay = 0.5f;
    static constexpr float kCompletedDelay = 0.1f;
    /// The picked dial's colour (255, 128, 73).
    static constexpr engine::Color _colorOrange{1.0f, 0.5019608f, 0.28627452f, 1.0f};

    engine::Event<int, int> MoveMade;
    engine::Event<> PuzzleCompleted;

    /// The four dials in layout order: centre, inner, middle, outer.
    std::vector<engine::Ref<RotatePuzzleDial>> PuzzleDials;
    engine::Ref<engine::Animator> CompletionAnimator;

    void InitializePuzzle();
    void SetUpRotatePuzzle(std::shared_ptr<RotatePuzzleData> data);
    void RotatePieceRight();
    void RotatePieceLeft();
    void RotatePiece(RotatePuzzleDial* dial, bool isClockwise, bool trackStats);
    void CheckForWin();
    bool IsComplete() const { return _puzzleData && _puzzleData->Completed; }
    void OnClickedPiece(RotatePuzzleDial* dial);
    std::shared_ptr<RotatePuzzleData> SaveRotatePuzzle() const { return _puzzleData; }

    RotatePuzzleDial* Picked() const { return _curSelectedPiece.get(); }
    int CurrentMoveCount() const { return _curMoveCount; }

protected:
    void OnDestroy() override;

private:
    engine::Routine CoroutineCompleted();

    int _curMoveCount = 0;
    std::vector<glm::vec3> _puzzlePiecePos;
    engine::Ref<RotatePuzzleDial> _curSelectedPiece, _lastInteractedPiece;
    std::shared_ptr<RotatePuzzleData> _puzzleData;
};

}  // namespace Qor::Vor
