/*
 * Builds time-driven animations as coroutines, and computes repeating values straight from the
 * game clock. The public tweens mostly pack their arguments into three callbacks (read the start,
 * write an eased value, finish) and hand them to RunTween, which owns the frame loop. TweenVector,
 * TweenRotation, TweenCurve and TweenPair build those callbacks for one kind of value each and
 * share the start, and where needed the end, through a heap block. Shake and Wait run their own
 * countdown instead. Loop and Wave keep no state: equal arguments at the same game time give the
 * same result.
 */
#include "services/foundation/Utils/Easing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIRect.h"

namespace VelmoraNet::Utils {
namespace {

constexpr float kTwoPi = 6.2831855f;

// The tween step shared by every routine: `begin` reads the start at the first step, `apply`
// takes the eased progress each frame, `finish` applies the exact target and calls the action.
engine::Routine RunTween(float duration, EaseCurve curve, std::function<void()> begin,
                         std::function<void(float)> apply, std::function<void()> finish) {
    // Parameters are taken by value because the coroutine frame must own the callbacks across
    // suspensions; references could dangle once the caller's full expression ends.
    if (begin) begin();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the first write, and the cap makes the last progress exactly 1.
        // With a duration of 0.5 and frames of 0.2, elapsed runs 0.2, 0.4, 0.5 and the curve
        // receives 0.4, 0.8, 1.
        elapsed = std::min(elapsed + engine::Time::deltaTime(), duration);
        apply(curve(elapsed / duration));
        co_await engine::NextFrame{};
    }
    // Needed even after progress 1, since a curve need not return exactly 1 there. It is also the
    // sole write when the duration is 0 or less and the loop is skipped.
    finish();
}

// Quaternion lerp with the shorter arc, normalised; the factor is clamped.
glm::quat Nlerp(const glm::quat& a, glm::quat b, float t) {
    // Unlike the vector tweens, rotations cannot overshoot: an eased value of 1.1 is treated as 1.
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation, so flipping the sign selects the nearer representation.
    // Without it, blending (1,0,0,0) with (-1,0,0,0) halfway would sum to zero and leave nothing
    // to normalise.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

// The weights sum to 1: at e = 0.5 they are 0.25, 0.5 and 0.25, so the control point pulls the
// path towards itself without generally lying on it. Values of e outside 0..1 extend the curve
// beyond its ends.
glm::vec3 Bezier(const glm::vec3& start, const glm::vec3& control, const glm::vec3& target, float e) {
    const float u = 1.0f - e;
    return u * u * start + 2.0f * u * e * control + e * e * target;
}

// A node property as a getter and a setter that do nothing once the node is gone.
struct Property {
    // Member-function pointers let TweenVector serve position and scale with the same code. They
    // carry no node, so the caller tests the node before each call through them.
    glm::vec3 (engine::Transform::*get)() const;
    void (engine::Transform::*set)(const glm::vec3&);
};
constexpr Property kPosition{&engine::Transform::localPosition, &engine::Transform::setLocalPosition};
constexpr Property kScale{&engine::Transform::localScale, &engine::Transform::setLocalScale};

// Tweens a property towards `target`; with `from`, it first jumps there and heads back to where
// it was.
engine::Routine TweenVector(Easing::NodeRef node, Property p, std::optional<glm::vec3> from, glm::vec3 target,
                            float duration, EaseCurve curve, Easing::Action after) {
    struct Span {
        glm::vec3 start{0.0f}, end{0.0f};
    };
    // std::function copies its captures, so values held directly would be separate in each
    // callback. The shared block lets what the first callback stores reach the other two.
    auto span = std::make_shared<Span>();
    span->end = target;
    return RunTween(
        duration, std::move(curve),
        [node, p, from, span] {
            if (!node) return;
            if (from) {
                // The current value must be saved before `from` overwrites it, as it becomes the
                // end of the tween. This replaces the `target` argument, which therefore has no
                // effect when `from` is given.
                span->end = (node.get()->*p.get)();
                (node.get()->*p.set)(*from);
            }
            span->start = (node.get()->*p.get)();
        },
        [node, p, span](float e) {
            // The factor is not clamped, so curves may overshoot: from 2 to 4, an eased value of
            // 1.1 writes 4.2.
            if (node) (node.get()->*p.set)(span->start + (span->end - span->start) * e);
        },
        [node, p, span, after] {
            if (node) (node.get()->*p.set)(span->end);
            // Outside the node test, so code waiting on the action still continues when the node
            // has gone.
            if (after) after();
        });
}

engine::Routine TweenRotation(Easing::NodeRef node, std::optional<glm::quat> from, glm::quat target,
                              float duration, EaseCurve curve) {
    struct Span {
        // The constructor takes w first, so both values begin as the identity rotation.
        glm::quat start{1.0f, 0.0f, 0.0f, 0.0f}, end{1.0f, 0.0f, 0.0f, 0.0f};
    };
    auto span = std::make_shared<Span>();
    span->end = target;
    return RunTween(
        duration, std::move(curve),
        [node, from, span] {
            if (!node) return;
            if (from) {
                span->end = node->localRotation();
                node->setLocalRotation(*from);
            }
            span->start = node->localRotation();
        },
        [node, span](float e) {
            if (node) node->setLocalRotation(Nlerp(span->start, span->end, e));
        },
        [node, span] {
            // Writes the end as given, whereas Nlerp may have been heading for its negated,
            // equivalent form.
            if (node) node->setLocalRotation(span->end);
        });
}

engine::Routine TweenCurve(Easing::NodeRef node, std::optional<glm::vec3> from, glm::vec3 control,
                           glm::vec3 target, float duration, EaseCurve curve) {
    struct Span {
        glm::vec3 start{0.0f}, end{0.0f};
    };
    auto span = std::make_shared<Span>();
    span->end = target;
    return RunTween(
        duration, std::move(curve),
        [node, from, span] {
            if (!node) return;
            if (from) {
                // Same order as in TweenVector: save the position, then jump. The control point is
                // used unchanged in either direction, in the node's local space.
                span->end = node->localPosition();
                node->setLocalPosition(*from);
            }
            span->start = node->localPosition();
        },
        [node, span, control](float e) {
            if (node) node->setLocalPosition(Bezier(span->start, control, span->end, e));
        },
        [node, span] {
            if (node) node->setLocalPosition(span->end);
        });
}

// Tweens a pair of numbers read and written through callbacks (sizes of interface elements).
engine::Routine TweenPair(std::function<glm::vec2()> read, std::function<void(glm::vec2)> write, glm::vec2 target,
                          float duration, EaseCurve curve, Easing::Action after) {
    // Only the start needs sharing; the target is fixed at the call, so the callbacks hold their
    // own copies.
    auto start = std::make_shared<glm::vec2>(0.0f);
    return RunTween(
        duration, std::move(curve), [read, start] { *start = read(); },
        [write, start, target](float e) { write(*start + (target - *start) * e); },
        [write, target, after] {
            write(target);
            if (after) after();
        });
}

// The saw-tooth phase of the game time: frac((T + duration × offset) / duration).
float LoopPhase(float duration, float offsetPercent) {
    // Despite its name, `offsetPercent` is a fraction of the duration: with a duration of 4, an
    // offset of 0.25 and time 5, (5 + 1) / 4 = 1.5 gives phase 0.5. The duration must not be 0, as
    // it divides.
    const float phase = (static_cast<float>(engine::Time::time()) + duration * offsetPercent) / duration;
    // floor rounds downwards, so negative offsets wrap too: -0.25 becomes 0.75, where truncation
    // would leave it negative.
    return phase - std::floor(phase);
}

// sin(2π (T + duration × offset) / duration).
float WaveSine(float duration, float offsetPercent) {
    return std::sin(kTwoPi * (static_cast<float>(engine::Time::time()) + duration * offsetPercent) / duration);
}

}  // namespace

engine::Routine Easing::EaseFromTo(float from, float to, float duration, EaseCurve curve,
                                   std::function<void(float)> easeMethod, Action actionAfterEasing) {
    // There is no start to read, hence the null `begin`. `easeMethod` is called without a test and
    // must not be empty, unlike the optional action.
    return RunTween(
        duration, std::move(curve), nullptr, [easeMethod, from, to](float e) { easeMethod(from + (to - from) * e); },
        [easeMethod, to, actionAfterEasing] {
            easeMethod(to);
            if (actionAfterEasing) actionAfterEasing();
        });
}

engine::Routine Easing::EaseFromTo(glm::vec2 from, glm::vec2 to, float duration, EaseCurve curve,
                                   std::function<void(glm::vec2)> easeMethod, Action actionAfterEasing) {
    return RunTween(
        duration, std::move(curve), nullptr, [easeMethod, from, to](float e) { easeMethod(from + (to - from) * e); },
        [easeMethod, to, actionAfterEasing] {
            easeMethod(to);
            if (actionAfterEasing) actionAfterEasing();
        });
}

engine::Routine Easing::MoveTo(NodeRef node, glm::vec3 target, float duration, EaseCurve curve,
                               Action actionAfterEasing) {
    return TweenVector(node, kPosition, std::nullopt, target, duration, std::move(curve),
                       std::move(actionAfterEasing));
}

engine::Routine Easing::MoveTo(NodeRef node, glm::vec3 target, float duration, EaseCurve curve,
                               std::function<void(const std::vector<std::any>&)> actionAfterEasing,
                               std::vector<std::any> parameters) {
    Action after;
    // `after` stays empty when there is no callback, so the later test skips it; wrapping an empty
    // function would throw when called. The closure keeps its own copy of the parameters until the
    // tween ends.
    if (actionAfterEasing)
        after = [actionAfterEasing, parameters] { actionAfterEasing(parameters); };
    return MoveTo(node, target, duration, std::move(curve), std::move(after));
}

engine::Routine Easing::MoveFrom(NodeRef node, glm::vec3 start, float duration, EaseCurve curve) {
    // The zero vector is a placeholder: the node's position at the first step replaces it as the
    // end.
    return TweenVector(node, kPosition, start, glm::vec3(0.0f), duration, std::move(curve), nullptr);
}

engine::Routine Easing::ScaleTo(NodeRef node, glm::vec3 target, float duration, EaseCurve curve,
                                Action actionAfterEasing) {
    return TweenVector(node, kScale, std::nullopt, target, duration, std::move(curve), std::move(actionAfterEasing));
}

engine::Routine Easing::ScaleFrom(NodeRef node, glm::vec3 start, float duration, EaseCurve curve) {
    return TweenVector(node, kScale, start, glm::vec3(1.0f), duration, std::move(curve), nullptr);
}

engine::Routine Easing::RotateTo(NodeRef node, glm::quat target, float duration, EaseCurve curve) {
    return TweenRotation(node, std::nullopt, target, duration, std::move(curve));
}

engine::Routine Easing::RotateFrom(NodeRef node, glm::quat start, float duration, EaseCurve curve) {
    return TweenRotation(node, start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), duration, std::move(curve));
}

engine::Routine Easing::CurveTo(NodeRef node, glm::vec3 control, glm::vec3 target, float duration,
                                EaseCurve curve) {
    return TweenCurve(node, std::nullopt, control, target, duration, std::move(curve));
}

engine::Routine Easing::CurveFrom(NodeRef node, glm::vec3 control, glm::vec3 start, float duration,
                                  EaseCurve curve) {
    // TweenCurve expects the start before the control point, the reverse of this method's order;
    // both are vec3, so the compiler would not catch a swap.
    return TweenCurve(node, start, control, glm::vec3(0.0f), duration, std::move(curve));
}

engine::Routine Easing::ScaleLayoutTo(engine::Ref<engine::ui::LayoutElement> element, float minWidth,
                                      float minHeight, float duration, EaseCurve curve, Action actionAfterEasing) {
    return TweenPair(
        [element] { return element ? glm::vec2(element->minWidth, element->minHeight) : glm::vec2(0.0f); },
        [element](glm::vec2 v) {
            if (!element) return;
            element->minWidth = v.x;
            element->minHeight = v.y;
            // Comes after both writes, so whatever it triggers sees a width and height from the
            // same step.
            element->SetDirty();
        },
        {minWidth, minHeight}, duration, std::move(curve), std::move(actionAfterEasing));
}

engine::Routine Easing::ScaleRectransformTo(engine::Ref<engine::ui::UIRect> element, float width, float height,
                                            float duration, EaseCurve curve, Action actionAfterEasing) {
    return TweenPair([element] { return element ? element->size() : glm::vec2(0.0f); },
                     [element](glm::vec2 v) {
                         if (element) element->SetSize(v);
                     },
                     {width, height}, duration, std::move(curve), std::move(actionAfterEasing));
}

engine::Routine Easing::Shake(NodeRef node, glm::vec3 amount, float duration) {
    // Read once, so offsets surround a fixed point and do not accumulate. Movement applied by
    // others during the shake is overwritten by the next offset or the final restore.
    const glm::vec3 rest = node ? node->localPosition() : glm::vec3(0.0f);
    while (duration > 0.0f) {
        duration -= engine::Time::deltaTime();
        // Drawn before the node test, so the shared generator advances even when the node is gone.
        const glm::vec3 offset(engine::Random::Range(-amount.x, amount.x), engine::Random::Range(-amount.y, amount.y),
                               engine::Random::Range(-amount.z, amount.z));
        if (node) node->setLocalPosition(rest + offset);
        co_await engine::NextFrame{};
    }
    if (node) node->setLocalPosition(rest);
}

engine::Routine Easing::Shake(NodeRef node, float amount, float duration) {
    return Shake(std::move(node), glm::vec3(amount), duration);
}

engine::Routine Easing::Wait(float duration) {
    while (duration > 0.0f) {
        // The current frame's time counts at once: 0.05 seconds with frames of 0.02 leaves 0.03,
        // 0.01, then -0.01, so the routine ends on its fourth step.
        duration -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

engine::Routine Easing::WaitUntil(std::function<bool()> predicate) {
    // The engine:: qualifier matters: the bare name would find this method itself.
    co_await engine::WaitUntil(std::move(predicate));
}

float Easing::Loop(float duration, float from, float to, float offsetPercent) {
    return from + (to - from) * LoopPhase(duration, offsetPercent);
}

glm::vec3 Easing::Loop(float duration, glm::vec3 from, glm::vec3 to, float offsetPercent) {
    // One scalar phase drives all three components, keeping the result on the straight line
    // between the ends.
    const float v = std::clamp(Loop(duration, 0.0f, 1.0f, offsetPercent), 0.0f, 1.0f);
    return from + (to - from) * v;
}

glm::quat Easing::Loop(float duration, glm::quat from, glm::quat to, float offsetPercent) {
    return Nlerp(from, to, Loop(duration, 0.0f, 1.0f, offsetPercent));
}

float Easing::Wave(float duration, float from, float to, float offsetPercent) {
    // Midpoint plus half the range times the sine: from 2 to 6, sine values -1, 0 and 1 give 2, 4
    // and 6.
    return from + (to - from) / 2.0f * (1.0f + WaveSine(duration, offsetPercent));
}

glm::vec3 Easing::Wave(float duration, glm::vec3 from, glm::vec3 to, float offsetPercent) {
    const float v = std::clamp(0.5f + 0.5f * WaveSine(duration, offsetPercent), 0.0f, 1.0f);
    return from + (to - from) * v;
}

glm::quat Easing::Wave(float duration, glm::quat from, glm::quat to, float offsetPercent) {
    // Maps the sine from -1..1 to 0..1; no clamp is needed here because Nlerp applies its own.
    return Nlerp(from, to, 0.5f + 0.5f * WaveSine(duration, offsetPercent));
}

}  // namespace VelmoraNet::Utils
