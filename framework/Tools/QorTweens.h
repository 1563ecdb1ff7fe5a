#pragma once
// QorTweenTools: the shared helpers that replay the toolkit's tweens; QorTools offers them as its own.
// "Finished" means the tween component is no longer enabled, which the toolkit does when a
// play-once run reaches its end. Every helper does nothing for a null (or destroyed) tween.
// Main thread only.

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"

class QorTweenTools {
public:
    using UITweener = engine::ui::UITweener;

    /// Progress 0, then forward.
    static void ResetPlayForward(UITweener* tween);
    /// Progress 1, then backward.
    static void ResetPlayReverse(UITweener* tween);

    /// Routine: (progress 0 first with `reset`) plays forward, then ends once the tween has
    /// finished, checking in the same frame and once a frame after.
    static engine::Routine CoroutinePlayForward(engine::Ref<UITweener> tween, bool reset = false);
    /// Routine: the same backward; `reset` puts the progress to 1 first.
    static engine::Routine CoroutinePlayReverse(engine::Ref<UITweener> tween, bool reset = false);
    /// Routine: plays in the given direction without reset and waits until finished.
    static engine::Routine CoroutinePlay(engine::Ref<UITweener> tween, bool forward);

    /// From `start` to `end` over the tween's own duration, from the start, forward.
    static void StartTween(engine::ui::TweenPosition* tween, glm::vec3 start, glm::vec3 end);
    /// The same over `duration` seconds.
    static void StartTween(engine::ui::TweenPosition* tween, glm::vec3 start, glm::vec3 end, float duration);
    static void StartTween(engine::ui::TweenScale* tween, glm::vec3 start, glm::vec3 end, float duration);
    static void StartTween(engine::ui::TweenScale* tween, glm::vec3 start, glm::vec3 end);
    static void StartTween(engine::ui::TweenColor* tween, const engine::Color& start, const engine::Color& end);
    static void StartTween(engine::ui::TweenAlpha* tween, float start, float end);
    /// Angles in degrees.
    static void StartTween(engine::ui::TweenRotation* tween, glm::vec3 start, glm::vec3 end);
    static void StartTween(engine::ui::TweenTransform* tween, engine::Transform* start, engine::Transform* end);

    /// Routine: StartTween with a duration, then waits until finished.
    static engine::Routine CoroutineStartTween(engine::Ref<engine::ui::TweenScale> tween, glm::vec3 start,
                                               glm::vec3 end, float duration);
    static engine::Routine CoroutineStartTween(engine::Ref<engine::ui::TweenPosition> tween, glm::vec3 start,
                                               glm::vec3 end, float duration);
    /// Routine: once a frame, checks whether the tween has finished; then deactivates the object.
    static engine::Routine CoroutineDisableObjectAfterTweenCompletion(engine::Ref<engine::GameObject> go,
                                                                      engine::Ref<UITweener> tweenToWaitOn);

private:
    static engine::Routine WaitUntilFinished(engine::Ref<UITweener> tween);
    template <class T, class V>
    static void Restart(T* tween, const V& start, const V& end);
};
