/*
 * Connects a code puzzle's manager to the shared view: a record of the code kind sets the puzzle
 * up, guesses then drive the move counters, completion starts the banner, and destruction takes
 * both handlers off again.
 */
#include "puzzles/CodePuzzle/CodePuzzleView.h"

namespace Qor::Vor {

void CodePuzzleView::CreateCodePuzzle(std::shared_ptr<CodePuzzleManagerBase::CodePuzzleData> data) {
    if (!CodePuzzle || !data) return;
    CodePuzzle->SetUpPuzzle(data);
    // Removing before adding keeps a single subscription when the same view is set up again;
    // otherwise one guess would be reported twice.
    CodePuzzle->GuessMade.Remove(this, &CodePuzzleView::OnMoveCountUpdated);
    CodePuzzle->GuessMade.Add(this, &CodePuzzleView::OnMoveCountUpdated);
    CodePuzzle->PuzzleCompleted.Remove(this, &CodePuzzleView::OnPuzzleCompleted);
    CodePuzzle->PuzzleCompleted.Add(this, &CodePuzzleView::OnPuzzleCompleted);
    InitializeAbilityType(data->AbilityType);
    OnMoveCountUpdated(0, data->TotalMoves);
}

bool CodePuzzleView::Create(const std::shared_ptr<PuzzleDataBase>& data) {
    // The cast gives null for a missing record as well as for one of another kind, so both are
    // refused.
    auto code = std::dynamic_pointer_cast<CodePuzzleManagerBase::CodePuzzleData>(data);
    if (!code) return false;
    CreateCodePuzzle(std::move(code));
    return true;
}

void CodePuzzleView::OnDestroy() {
    if (CodePuzzleManager* m = CodePuzzle.get()) {
        m->GuessMade.Remove(this, &CodePuzzleView::OnMoveCountUpdated);
        m->PuzzleCompleted.Remove(this, &CodePuzzleView::OnPuzzleCompleted);
    }
}

}  // namespace Qor::Vor
