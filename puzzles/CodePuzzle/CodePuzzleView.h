/*
 * Ties the shared puzzle view to a manager that is bound as a described field instead of being
 * instantiated here. The view keeps no solved state of its own: it asks the manager, and without
 * one it counts as unsolved.
 */
#pragma once
// CodePuzzleView: the code puzzle's view; its manager is part of the view's template.

#include "puzzles/CodePuzzle/CodePuzzleManager.h"
#include "puzzles/Host/PuzzleViewBase.h"

namespace Qor::Vor {

class CodePuzzleView : public PuzzleViewBase {
public:
    static void Describe(engine::assets::TypeBuilder<CodePuzzleView>& t) {
        PuzzleViewBase::Describe(t);
        t.Field("CodePuzzle", &CodePuzzleView::CodePuzzle);
    }
    engine::Ref<CodePuzzleManager> CodePuzzle;

    void CreateCodePuzzle(std::shared_ptr<CodePuzzleManagerBase::CodePuzzleData> data);
    bool Create(const std::shared_ptr<PuzzleDataBase>& data) override;
    bool IsComplete() const override { return CodePuzzle && CodePuzzle->IsComplete(); }
    void OnMoveCountUpdated(int curMoves, int totalMoves) override { PuzzleViewBase::OnMoveCountUpdated(curMoves, totalMoves); }

protected:
    void OnDestroy() override;
};

}  // namespace Qor::Vor
