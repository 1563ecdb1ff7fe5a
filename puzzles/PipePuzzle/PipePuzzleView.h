#pragma once
// PipePuzzleView: the pipe puzzle's view: the board (a template of its own) and the two turn
// buttons for the last touched tile.

#include "puzzles/Host/PuzzleBoardView.h"
#include "puzzles/PipePuzzle/PipePuzzleManager.h"

namespace Qor::Vor {

class PipePuzzleView : public PuzzleBoardView<PipePuzzleManager> {
public:
    static void Describe(engine::assets::TypeBuilder<PipePuzzleView>& t) {
        PuzzleViewBase::Describe(t);
        t.Field("PipePuzzlePrefab", &PipePuzzleView::PipePuzzlePrefab)
            .Method("OnRotateRightClicked", &PipePuzzleView::OnRotateRightClicked)
            .Method("OnRotateLeftClicked", &PipePuzzleView::OnRotateLeftClicked);
    }
    Prefab PipePuzzlePrefab;

    void CreatePipePuzzle(std::shared_ptr<PipePuzzleManagerBase::PuzzlePipeData> data);
    bool Create(const std::shared_ptr<PuzzleDataBase>& data) override {
        return CreateWith(data, &PipePuzzleView::CreatePipePuzzle);
    }
    void OnRotateRightClicked() {
        if (_board) _board->RotatePieceRight();
    }
    void OnRotateLeftClicked() {
        if (_board) _board->RotatePieceLeft();
    }
};

}  // namespace Qor::Vor
