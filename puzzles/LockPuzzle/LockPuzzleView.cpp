/*
 * Connects a lock puzzle's record, its manager and the view. Create narrows the general record to
 * the lock's own type and hands it to CreateLockPuzzle, which sets up the manager first and then
 * subscribes to its move and completion events. OnDestroy takes both handlers off again.
 */
#include "puzzles/LockPuzzle/LockPuzzleView.h"

namespace Qor::Vor {

void LockPuzzleView::CreateLockPuzzle(std::shared_ptr<LockPuzzleManagerBase::LockPuzzleData> data) {
    if (!LockPuzzle || !data) return;
    LockPuzzle->SetUpLockPuzzle(data);
    // Remove before Add keeps a single subscription when the view is set up again; otherwise one
    // move would be handled twice.
    LockPuzzle->MoveMade.Remove(this, &LockPuzzleView::OnMoveCountUpdated);
    LockPuzzle->MoveMade.Add(this, &LockPuzzleView::OnMoveCountUpdated);
    LockPuzzle->PuzzleCompleted.Remove(this, &LockPuzzleView::OnPuzzleCompleted);
    LockPuzzle->PuzzleCompleted.Add(this, &LockPuzzleView::OnPuzzleCompleted);
    InitializeAbilityType(data->AbilityType);
    // Passes on the stored total at once, since MoveMade comes only with a move.
    OnMoveCountUpdated(0, data->TotalMoves);
    if (data->PuzzleSkin == LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin::Mechanical && PuzzleBackground)
        if (engine::Texture* texture = MechanicalBGTexture.Get()) PuzzleBackground->setMainTexture(texture->shared_from_this());
}

bool LockPuzzleView::Create(const std::shared_ptr<PuzzleDataBase>& data) {
    auto lock = std::dynamic_pointer_cast<LockPuzzleManagerBase::LockPuzzleData>(data);
    if (!lock) return false;
    CreateLockPuzzle(std::move(lock));
    return true;
}

void LockPuzzleView::OnDestroy() {
    if (LockPuzzleManager* m = LockPuzzle.get()) {
        m->MoveMade.Remove(this, &LockPuzzleView::OnMoveCountUpdated);
        m->PuzzleCompleted.Remove(this, &LockPuzzleView::OnPuzzleCompleted);
    }
}

}  // namespace Qor::Vor
