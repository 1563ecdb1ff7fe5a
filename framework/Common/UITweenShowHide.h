#pragma once
// UITweenShowHide: a panel shown and hidden by playing one tween forward (show) or backward
// (hide), with an input blocker active while it moves. Its forward end is the shown state, its
// start the hidden one. The panel is logically hidden at creation, whatever its object's state;
// its visibility changes when a tweened change ends, or at once for an untweened one.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tween.h"

namespace Qor::Common {

class UITweenShowHide : public engine::Behaviour {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("Tweener", &UITweenShowHide::Tweener)
            .Field("InputBlocker", &UITweenShowHide::InputBlocker)
            .Method("ShowTween", &UITweenShowHide::ShowTween)
            .Method("HideTween", &UITweenShowHide::HideTween);
    }

    /// Raised when a show (true) or hide (false) starts.
    engine::Event<bool> VisibilityChanging;
    /// Raised when a tweened change ends or is interrupted: (a show?, interrupted?).
    engine::Event<bool, bool> VisibilityChangeFinished;

    engine::Ref<engine::ui::UITweener> Tweener;
    engine::Ref<engine::GameObject> InputBlocker;

    bool IsVisible() const { return _isVisible; }
    /// Show(true) and Hide(true), for buttons bound in the scenes.
    void ShowTween() { Show(true); }
    void HideTween() { Hide(true); }

    virtual void Show(bool tween);
    virtual void Hide(bool tween);
    virtual void OnVisibilityChangeFinished(bool /*isVisible*/) {}

    bool IsTweening() const { return _coroutineTween.IsRunning(); }

private:
    engine::Routine CoroutineTween(bool forward);
    /// Stops a running tween: it ends as interrupted.
    void Interrupt();

    engine::RoutineHandle _coroutineTween;  ///< the tween being played
    engine::RoutineHandle _routine;         ///< the routine that waits on it
    bool _isTweeningForward = false;
    bool _isVisible = false;
};

}  // namespace Qor::Common
