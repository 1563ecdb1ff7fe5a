/*
 * Joins the host's puzzle view to the rotate puzzle: Create hands the record on to
 * CreateRotatePuzzle, and the two button handlers pass their clicks to the board's manager.
 */
#pragma once
// RotatePuzzleView: the rotate puzzle's view: the dial set (a template of its own) and the two
// turn buttons.

#include "puzzles/Host/PuzzleBoardView.h"
#include "puzzles/RotatePuzzle/RotatePuzzleManager.h"

namespace Qor::Vor {

class RotatePuzzleView : public PuzzleBoardView<RotatePuzzleManager> {
public:
    static void Describe(engine::assets::TypeBuilder<RotatePuzzleView>& t) {
        PuzzleViewBase::Describe(t);
        t.Field("RotatePuzzlePrefab", &RotatePuzzleView::RotatePuzzlePrefab)
            .Method("OnRotateRightClicked", &RotatePuzzleView::OnRotateRightClicked)
            .Method("OnRotateLeftClicked", &RotatePuzzleView::OnRotateLeftClicked);
    }
    Prefab RotatePuzzlePrefab;

    void CreateRotatePuzzle(std::shared_ptr<RotatePuzzleManagerBase::RotatePuzzleData> data);
    bool Create(const std::shared_ptr<PuzzleDataBase>& data) override {
        return CreateWith(data, &RotatePuzzleView::CreateRotatePuzzle);
    }
    // Without a board the click does nothing; with one, the manager still ignores it until a dial
    // is picked and once the puzzle is complete.
    void OnRotateRightClicked() {
        if (_board) _board->RotatePieceRight();
    }
    void OnRotateLeftClicked() {
        if (_board) _board->RotatePieceLeft();
    }
};

}  // namespace Qor::Vor
