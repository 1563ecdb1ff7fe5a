#pragma once
// PuzzleViewBase: the common base of the puzzle views: slide-in and slide-out sounds, the move
// counters, the ability icon and the completion banner. Each kind derives its view, builds its
// puzzle in Create and raises PuzzleClosed once it has slid out.

#include <memory>

#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "puzzles/Host/PuzzleDataBase.h"

namespace Qor::Vor {

/// The "PuzzleUI" layer when the game's render settings name one (a puzzle camera draws it);
/// -1 otherwise, and the views stay on the interface layer, which the interface camera draws.
int PuzzleLayer();

class PuzzleViewBase : public engine::Behaviour {
public:
    /// How long the completion banner stays before the view slides out.
    static constexpr float kBannerSeconds = 6.0f;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("PuzzleCompletedPrefab", &PuzzleViewBase::PuzzleCompletedPrefab)
            .Field("LabelTotalMoves", &PuzzleViewBase::LabelTotalMoves)
            .Field("LabelCurMoves", &PuzzleViewBase::LabelCurMoves)
            .Field("LabelAbilityType", &PuzzleViewBase::LabelAbilityType)
            .Field("ViewTween", &PuzzleViewBase::ViewTween)
            .Method("Hide", &PuzzleViewBase::Hide);
    }

    /// Raised once the view has slid out, with whether the puzzle was solved.
    engine::Event<bool> PuzzleClosed;

    engine::assets::ResourceRef<engine::assets::Template> PuzzleCompletedPrefab;
    engine::Ref<engine::ui::UILabel> LabelTotalMoves;
    engine::Ref<engine::ui::UILabel> LabelCurMoves;
    engine::Ref<engine::ui::UILabel> LabelAbilityType;
    /// Slides the view in and out.
    engine::Ref<engine::ui::TweenPosition> ViewTween;

    /// Builds the puzzle from a state record of the view's kind; false for a record of another kind.
    virtual bool Create(const std::shared_ptr<PuzzleDataBase>& data) = 0;
    /// The kind's manager reports the record solved.
    virtual bool IsComplete() const = 0;

    virtual void Show();
    virtual void Hide();
    virtual void OnMoveCountUpdated(int curMoves, int totalMoves);
    void OnPuzzleCompleted();
    void InitializeAbilityType(PuzzleAbilityType ability);
    void PuzzleClosedEvent(bool completed);

    /// The banner on screen (null before the solve); for tests.
    engine::GameObject* Banner() const { return _banner.get(); }

protected:
    engine::Routine CoroutineHide();
    engine::Routine CoroutineBanner();

    bool _hiding = false;
    engine::Ref<engine::GameObject> _banner;
};

}  // namespace Qor::Vor
