/*
 * Starts UI tweens and lets coroutines wait for them to end. The StartTween overloads set a range,
 * mostly through Restart, and play forward from factor 0. The play and start coroutines set a
 * tween going and then await WaitUntilFinished, which checks Finished once a frame. Null tweens
 * are passed over, so a coroutine given none ends without waiting.
 */
#include "framework/Tools/QorTweens.h"

using engine::ui::UITweener;

namespace {
bool Finished(const engine::Ref<UITweener>& tween) {
    const UITweener* t = tween.get();
    // A tween counts as finished once it is disabled. A destroyed one does too, so a waiting
    // coroutine ends instead of polling for good.
    return !t || !t->enabled();
}
}  // namespace

void QorTweenTools::ResetPlayForward(UITweener* tween) {
    if (!tween) return;
    tween->setTweenFactor(0.0f);
    tween->PlayForward();
}

void QorTweenTools::ResetPlayReverse(UITweener* tween) {
    if (!tween) return;
    // A reverse run goes from factor 1 down to 0, so a replay has to start at 1.
    tween->setTweenFactor(1.0f);
    tween->PlayReverse();
}

engine::Routine QorTweenTools::WaitUntilFinished(engine::Ref<UITweener> tween) {
    while (!Finished(tween)) co_await engine::NextFrame{};
}

engine::Routine QorTweenTools::CoroutinePlayForward(engine::Ref<UITweener> tween, bool reset) {
    if (UITweener* t = tween.get()) {
        // Without `reset` the tween goes on from its current factor.
        if (reset) t->setTweenFactor(0.0f);
        t->PlayForward();
    }
    co_await WaitUntilFinished(tween);
}

engine::Routine QorTweenTools::CoroutinePlayReverse(engine::Ref<UITweener> tween, bool reset) {
    if (UITweener* t = tween.get()) {
        if (reset) t->setTweenFactor(1.0f);
        t->PlayReverse();
    }
    co_await WaitUntilFinished(tween);
}

engine::Routine QorTweenTools::CoroutinePlay(engine::Ref<UITweener> tween, bool forward) {
    if (UITweener* t = tween.get()) t->Play(forward);
    co_await WaitUntilFinished(tween);
}

template <class T, class V>
void QorTweenTools::Restart(T* tween, const V& start, const V& end) {
    // Applies the start value directly, before the tween has run a step.
    tween->setValue(start);
    tween->from = start;
    tween->to = end;
    // From the start forward whatever the last direction was (a reset to "the beginning" of a
    // backward run would stand at the end and finish at once).
    tween->setTweenFactor(0.0f);
    tween->PlayForward();
}

void QorTweenTools::StartTween(engine::ui::TweenPosition* tween, glm::vec3 start, glm::vec3 end) {
    // Passes the tween's own duration back in, so its length stays unchanged.
    if (tween) StartTween(tween, start, end, tween->duration());
}

void QorTweenTools::StartTween(engine::ui::TweenPosition* tween, glm::vec3 start, glm::vec3 end, float duration) {
    if (!tween) return;
    tween->setDuration(duration);
    Restart(tween, start, end);
}

void QorTweenTools::StartTween(engine::ui::TweenScale* tween, glm::vec3 start, glm::vec3 end, float duration) {
    if (!tween) return;
    tween->setDuration(duration);
    Restart(tween, start, end);
}

void QorTweenTools::StartTween(engine::ui::TweenScale* tween, glm::vec3 start, glm::vec3 end) {
    if (tween) Restart(tween, start, end);
}

void QorTweenTools::StartTween(engine::ui::TweenColor* tween, const engine::Color& start, const engine::Color& end) {
    if (tween) Restart(tween, start, end);
}

void QorTweenTools::StartTween(engine::ui::TweenAlpha* tween, float start, float end) {
    if (tween) Restart(tween, start, end);
}

void QorTweenTools::StartTween(engine::ui::TweenRotation* tween, glm::vec3 start, glm::vec3 end) {
    if (tween) Restart(tween, start, end);
}

void QorTweenTools::StartTween(engine::ui::TweenTransform* tween, engine::Transform* start, engine::Transform* end) {
    if (!tween) return;
    // The ends are transforms here and no start value is applied first, so this overload does
    // without Restart.
    tween->from = start;
    tween->to = end;
    tween->setTweenFactor(0.0f);
    tween->PlayForward();
}

engine::Routine QorTweenTools::CoroutineStartTween(engine::Ref<engine::ui::TweenScale> tween, glm::vec3 start,
                                                   glm::vec3 end, float duration) {
    // The raw pointer serves this call only; the wait below holds the Ref, so it notices a tween
    // destroyed between frames.
    StartTween(tween.get(), start, end, duration);
    co_await WaitUntilFinished(tween);
}

engine::Routine QorTweenTools::CoroutineStartTween(engine::Ref<engine::ui::TweenPosition> tween, glm::vec3 start,
                                                   glm::vec3 end, float duration) {
    StartTween(tween.get(), start, end, duration);
    co_await WaitUntilFinished(tween);
}

// Starts nothing itself: if the tween is not enabled at the first check, the object is switched
// off without waiting, so the tween must be started beforehand.
engine::Routine QorTweenTools::CoroutineDisableObjectAfterTweenCompletion(engine::Ref<engine::GameObject> go,
                                                                          engine::Ref<UITweener> tweenToWaitOn) {
    while (!Finished(tweenToWaitOn)) co_await engine::NextFrame{};
    // Looked up after the wait, because the object may have been destroyed in the meantime.
    if (engine::GameObject* g = go.get()) g->SetActive(false);
}
