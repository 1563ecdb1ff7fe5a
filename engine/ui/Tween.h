#pragma once
// UITweener: the base of tweens. A tween moves a factor from 0 (its start) to 1 (its end) over
// `duration` seconds after `delay`, eases it by its method or curve, and applies the eased value
// to its target (alpha, position, scale, rotation, colour, size). It plays while enabled: playing
// enables it, and a play-once run that reaches its end disables it again, then calls its finished
// callbacks. Loop runs start over at the end; ping-pong runs turn around. A play takes effect on
// the next frame's update (a tween standing at its end and played on is finished one frame later).

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Curve.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

/// Numeric values kept for scene files.
enum class TweenStyle { Once = 0, Loop = 1, PingPong = 2 };

class UITweener : public Behaviour {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    /// The tween whose finished callbacks are running, else null.
    static UITweener* current();

    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float delay() const { return delay_; }
    void setDelay(float seconds) { delay_ = seconds; }
    TweenStyle style() const { return style_; }
    void setStyle(TweenStyle s) { style_ = s; }
    TweenMethod method() const { return method_; }
    void setMethod(TweenMethod m) { method_ = m; }
    const AnimationCurve& curve() const { return curve_; }
    /// Also selects the curve as the easing.
    void setCurve(AnimationCurve c) {
        curve_ = std::move(c);
        method_ = TweenMethod::Curve;
    }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void setIgnoreTimeScale(bool v) { ignoreTimeScale_ = v; }
    /// Tweens of one object are told apart by group (Begin finds the tween of group 0).
    int tweenGroup() const { return group_; }
    void setTweenGroup(int g) { group_ = g; }

    /// The factor, 0 at the start and 1 at the end.
    float tweenFactor() const { return factor_; }
    /// Sets the factor (clamped to [0, 1]) and applies it at once.
    void setTweenFactor(float f);
    /// +1 while playing forward, -1 backward.
    int direction() const { return direction_; }

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Factor 0, then forward.
    void PlayFromStart();
    /// Back to the start of the current direction (the end when playing backward), applied at once;
    /// the delay counts again.
    void ResetToBeginning();
    /// Factor 0 or 1, applied at once, whatever the direction.
    void ResetToStart() { setTweenFactor(0.0f); }
    void ResetToEnd() { setTweenFactor(1.0f); }
    /// Reverses the direction and plays.
    void Toggle() { Play(direction_ < 0); }
    /// Applies the value at a factor without changing the tween's own factor.
    void Sample(float factor, bool isFinished);

    /// Finished callbacks: Add, Add(fn, CallOnce::Yes) for a one-shot, Set for the only one, Clear.
    CallbackList<> onFinished;
    void AddOnFinished(std::function<void()> fn) { onFinished.Add(std::move(fn)); }
    void AddOnFinishedOneShot(std::function<void()> fn) { onFinished.Add(std::move(fn), CallOnce::Yes); }
    void SetOnFinished(std::function<void()> fn) { onFinished.Set(std::move(fn)); }
    void ClearOnFinished() { onFinished.Clear(); }

    /// Advances by `dt` seconds (what Update does with the frame's delta).
    void Step(float dt);
    void Update() override;

    /// The tween of type T and group 0 on `go` (added when missing), set to play once from its
    /// start over `duration`. The caller sets the from and to values, then calls EndBegin.
    template <class T>
    static T* Begin(GameObject* go, float duration, float delay = 0.0f);
    /// After Begin: a tween without duration or delay lands on its end at once.
    void EndBegin();

protected:
    /// Applies the eased factor to the target.
    virtual void OnUpdate(float eased, bool isFinished) = 0;

private:
    void Finish();

    float duration_ = 1.0f;
    float delay_ = 0.0f;
    TweenStyle style_ = TweenStyle::Once;
    TweenMethod method_ = TweenMethod::Linear;
    AnimationCurve curve_ = AnimationCurve::Linear();
    bool ignoreTimeScale_ = true;
    int group_ = 0;

    float factor_ = 0.0f;
    int direction_ = 1;
    bool started_ = false;
    float delayLeft_ = 0.0f;
};

template <class T>
T* UITweener::Begin(GameObject* go, float duration, float delay) {
    if (!go) return nullptr;
    T* tween = nullptr;
    for (T* t : go->GetComponents<T>())
        if (t->group_ == 0) {
            tween = t;
            break;
        }
    if (!tween) tween = go->AddComponent<T>();
    tween->started_ = false;
    tween->duration_ = duration;
    tween->delay_ = delay;
    tween->factor_ = 0.0f;
    tween->direction_ = 1;
    tween->style_ = TweenStyle::Once;
    tween->method_ = TweenMethod::Linear;
    tween->setEnabled(true);
    return tween;
}

}  // namespace engine::ui
