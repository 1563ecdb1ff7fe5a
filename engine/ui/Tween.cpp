/*
 * Advances a tween's factor with time and hands the eased result to the derived class. Update
 * chooses the clock and calls Step, which uses up the delay, moves the factor, wraps or turns it
 * by style, and then calls Sample; Sample eases it and calls OnUpdate. A play-once run ends in
 * Finish, which applies the end value, disables the tween and runs the callbacks.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine::ui {
namespace {
UITweener* g_current = nullptr;
}

UITweener* UITweener::current() { return g_current; }

void UITweener::setTweenFactor(float f) {
    factor_ = std::clamp(f, 0.0f, 1.0f);
    Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
    OnUpdate(Ease(method_, std::clamp(factor, 0.0f, 1.0f), curve_), isFinished);
}

void UITweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    // A tween already running only changes direction: it continues from its present factor and its
    // delay is not counted again.
    if (!enabled()) {
        started_ = false;
        setEnabled(true);
    }
}

void UITweener::PlayFromStart() {
    setTweenFactor(0.0f);
    // Needed because Play leaves a running tween's delay as it is.
    started_ = false;
    Play(true);
}

void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = direction_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::EndBegin() {
    // Anything with a duration or delay is left to Update. Otherwise the end value is applied
    // here, without the finished callbacks.
    if (duration_ > 0.0f || delay_ > 0.0f) return;
    factor_ = 1.0f;
    Sample(1.0f, true);
    setEnabled(false);
}

void UITweener::Update() { Step(ignoreTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void UITweener::Step(float dt) {
    if (!started_) {
        started_ = true;
        delayLeft_ = delay_;
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // With 0.25 s of delay left and a frame of 0.4 s, 0.15 s goes into the motion.
        dt = -delayLeft_;  // the rest of the frame after the delay ran out
        delayLeft_ = 0.0f;
    }
    const float amount = duration_ > 0.0f ? dt / duration_ : 1.0f;
    factor_ += amount * static_cast<float>(direction_);

    switch (style_) {
        case TweenStyle::Loop:
            // Keeps the overshoot so that the loop does not drift: 1.25 becomes 0.25, and -0.25
            // becomes 0.75 when playing backward.
            if (factor_ > 1.0f) factor_ -= std::floor(factor_);
            else if (factor_ < 0.0f) factor_ += std::ceil(-factor_);
            break;
        case TweenStyle::PingPong:
            if (factor_ > 1.0f) {
                // Reflects the overshoot off the end: 1.25 becomes 0.75, now heading back.
                factor_ = 1.0f - (factor_ - std::floor(factor_));
                direction_ = -1;
            } else if (factor_ < 0.0f) {
                factor_ = -factor_;
                factor_ -= std::floor(factor_);
                direction_ = 1;
            }
            break;
        case TweenStyle::Once:
            // The direction is checked too, so a forward run standing at 0, or a backward run at
            // 1, is not taken as finished.
            if (duration_ <= 0.0f || (factor_ >= 1.0f && direction_ > 0) || (factor_ <= 0.0f && direction_ < 0)) {
                Finish();
                return;
            }
            break;
    }
    Sample(factor_, false);
}

void UITweener::Finish() {
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    Sample(factor_, true);
    // Disabled before the callbacks, so a callback may play the tween again.
    setEnabled(false);
    if (g_current == this) return;  // a callback finished this tween again: no second round
    // Saved and restored because a callback may finish another tween, which sets g_current for its
    // own callbacks.
    UITweener* before = g_current;
    g_current = this;
    onFinished.Invoke();
    g_current = before;
}

}  // namespace engine::ui
