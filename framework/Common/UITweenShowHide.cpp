/*
 * Runs visibility changes as a pair of coroutines: an outer routine started by Show or Hide, and
 * the tween it waits on. Both handles are kept, because a new change has to stop the pair
 * together. _isVisible holds the last settled state, so during a tween it still shows the state
 * being left.
 */
#include "framework/Common/UITweenShowHide.h"

#include "engine/core/GameObject.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Common {

void UITweenShowHide::Interrupt() {
    if (!_coroutineTween.IsRunning() && !_routine.IsRunning()) return;
    StopCoroutine(_routine);
    StopCoroutine(_coroutineTween);
    // Handles are cleared before anyone is notified, so IsTweening is already false inside the
    // callbacks.
    _routine = {};
    _coroutineTween = {};
    OnVisibilityChangeFinished(_isTweeningForward);
    VisibilityChangeFinished.Invoke(_isTweeningForward, true);
}

void UITweenShowHide::Show(bool tween) {
    // During a hide _isVisible is still true, so the tween check is what lets a Show reverse it.
    if (_isVisible && !IsTweening()) return;
    VisibilityChanging.Invoke(true);
    gameObject()->SetActive(true);
    if (tween && gameObject()->activeInHierarchy()) {
        _routine = StartCoroutine(CoroutineTween(true));
        return;
    }
    // An untweened change also ends a tween still running, which would otherwise undo it.
    Interrupt();
    if (engine::ui::UITweener* t = Tweener.get()) t->ResetToEnd();
    _isVisible = true;
}

void UITweenShowHide::Hide(bool tween) {
    if (!_isVisible && !IsTweening()) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    VisibilityChanging.Invoke(false);
    gameObject()->SetActive(true);  // so the tween can run
    if (tween && gameObject()->activeInHierarchy()) {
        _routine = StartCoroutine(CoroutineTween(false));
        return;
    }
    Interrupt();
    if (engine::ui::UITweener* t = Tweener.get()) t->ResetToStart();
    _isVisible = false;
    gameObject()->SetActive(false);
}

engine::Routine UITweenShowHide::CoroutineTween(bool forward) {
    if (_coroutineTween.IsRunning()) {
        // The running change stops here (with the routine waiting on it); this routine takes over.
        StopCoroutine(_routine);
        StopCoroutine(_coroutineTween);
        _coroutineTween = {};
        OnVisibilityChangeFinished(_isTweeningForward);
        VisibilityChangeFinished.Invoke(_isTweeningForward, true);
    }
    // Without a tweener the change settles at once, and VisibilityChangeFinished is not raised.
    if (Tweener) {
        if (engine::GameObject* blocker = InputBlocker.get()) blocker->SetActive(true);
        _isTweeningForward = forward;
        _coroutineTween = StartCoroutine(QorTools::CoroutinePlay(Tweener, forward));
        co_await _coroutineTween;
        _coroutineTween = {};
        OnVisibilityChangeFinished(_isTweeningForward);
        VisibilityChangeFinished.Invoke(forward, false);
    }
    if (engine::GameObject* blocker = InputBlocker.get()) blocker->SetActive(false);
    _isVisible = forward;
    // Comes last, since the object has to stay active for the backward tween to play.
    if (!forward) gameObject()->SetActive(false);
}

}  // namespace Qor::Common
