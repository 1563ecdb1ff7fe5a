/*
 * Declares a view that refers to a lock manager already on its template, so a record only has to
 * be passed on and no board is made. The manager holds the puzzle's state, and the view asks it
 * for completion.
 */
#pragma once
// LockPuzzleView: the lock puzzle's view; its manager is part of the view's template.

#include "engine/ui/UISprite.h"
#include "puzzles/Host/PuzzleViewBase.h"
#include "puzzles/LockPuzzle/LockPuzzleManager.h"

namespace Qor::Vor {

class LockPuzzleView : public PuzzleViewBase {
public:
    static void Describe(engine::assets::TypeBuilder<LockPuzzleView>& t) {
        PuzzleViewBase::Describe(t);
        t.Field("LockPuzzle", &LockPuzzleView::LockPuzzle)
            .Field("PuzzleBackground", &LockPuzzleView::PuzzleBackground)
            .Field("MechanicalBGTexture", &LockPuzzleView::MechanicalBGTexture);
    }
    engine::Ref<LockPuzzleManager> LockPuzzle;
    engine::Ref<engine::ui::UITexture> PuzzleBackground;
    engine::assets::ResourceRef<engine::Texture> MechanicalBGTexture;

    void CreateLockPuzzle(std::shared_ptr<LockPuzzleManagerBase::LockPuzzleData> data);
    bool Create(const std::shared_ptr<PuzzleDataBase>& data) override;
    // False without a manager or a record; no copy of the flag is kept here that could fall out of
    // step.
    bool IsComplete() const override { return LockPuzzle && LockPuzzle->IsComplete(); }

protected:
    void OnDestroy() override;
};

}  // namespace Qor::Vor
