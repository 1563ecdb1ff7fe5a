#pragma once
// Routines that animate a value, a node's local position, scale or rotation, a layout element's
// minimum size or an interface element's size along an easing curve, plus shaking, waiting, and
// looping and waving values of the game time. The caller starts a routine on a component of its
// choice; each ends by itself. Main thread.
//
//   behaviour->StartCoroutine(Easing::MoveTo(transform, {0, 2, 0}, 0.5f, EaseType::BackOut));
//
// Tween step: the first step reads the start value; each step adds the frame time to the
// elapsed time (never past the duration), applies start + (target − start) × curve(elapsed /
// duration) and waits a frame; the step after the last eased one applies the exact target, then
// calls the after-action. A duration of 0 or less applies the target in the first step. Once the
// node is destroyed a routine stops writing to it but keeps counting and still calls its action.

#include <any>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "services/foundation/Utils/Ease.h"

namespace engine::ui {
class LayoutElement;
class UIRect;
}  // namespace engine::ui

namespace VelmoraNet::Utils {

/// A curve given as an Easer or as an EaseType: every routine takes either.
class EaseCurve {
public:
    EaseCurve(EaseType type) : fn_(Ease::FromType(type)) {}
    template <class F>
        requires(std::is_invocable_r_v<float, F&, float> && !std::same_as<std::remove_cvref_t<F>, EaseCurve>)
    EaseCurve(F f) : fn_(std::move(f)) {}

    float operator()(float t) const { return fn_(t); }
    const Easer& easer() const { return fn_; }

private:
    Easer fn_;
};

class Easing {
public:
    using Action = std::function<void()>;
    using NodeRef = engine::Ref<engine::Transform>;

    /// Calls easeMethod with each eased value, then with `to`, then actionAfterEasing.
    static engine::Routine EaseFromTo(float from, float to, float duration, EaseCurve curve,
                                      std::function<void(float)> easeMethod, Action actionAfterEasing = nullptr);
    static engine::Routine EaseFromTo(glm::vec2 from, glm::vec2 to, float duration, EaseCurve curve,
                                      std::function<void(glm::vec2)> easeMethod,
                                      Action actionAfterEasing = nullptr);

    static engine::Routine MoveTo(NodeRef node, glm::vec3 target, float duration,
                                  EaseCurve curve = EaseType::Linear, Action actionAfterEasing = nullptr);
    /// As MoveTo, ending with actionAfterEasing(parameters).
    static engine::Routine MoveTo(NodeRef node, glm::vec3 target, float duration, EaseCurve curve,
                                  std::function<void(const std::vector<std::any>&)> actionAfterEasing,
                                  std::vector<std::any> parameters);
    /// Sets the position to `start`, then moves back to where the node was.
    static engine::Routine MoveFrom(NodeRef node, glm::vec3 start, float duration,
                                    EaseCurve curve = EaseType::Linear);

    static engine::Routine ScaleTo(NodeRef node, glm::vec3 target, float duration,
                                   EaseCurve curve = EaseType::Linear, Action actionAfterEasing = nullptr);
    static engine::Routine ScaleFrom(NodeRef node, glm::vec3 start, float duration,
                                     EaseCurve curve = EaseType::Linear);

    /// Normalised interpolation of the rotations with the eased progress (clamped to 0..1).
    static engine::Routine RotateTo(NodeRef node, glm::quat target, float duration,
                                    EaseCurve curve = EaseType::Linear);
    static engine::Routine RotateFrom(NodeRef node, glm::quat start, float duration,
                                      EaseCurve curve = EaseType::Linear);

    /// Along the quadratic Bézier curve from the current position through `control` to `target`.
    static engine::Routine CurveTo(NodeRef node, glm::vec3 control, glm::vec3 target, float duration,
                                   EaseCurve curve = EaseType::Linear);
    /// Sets the position to `start`, then follows the curve through `control` back to where it was.
    static engine::Routine CurveFrom(NodeRef node, glm::vec3 control, glm::vec3 start, float duration,
                                     EaseCurve curve = EaseType::Linear);

    /// The element's minimum width and height (layout units).
    static engine::Routine ScaleLayoutTo(engine::Ref<engine::ui::LayoutElement> element, float minWidth,
                                         float minHeight, float duration, EaseCurve curve = EaseType::Linear,
                                         Action actionAfterEasing = nullptr);
    /// The element's width and height (interface units), its anchors kept.
    static engine::Routine ScaleRectransformTo(engine::Ref<engine::ui::UIRect> element, float width,
                                               float height, float duration, EaseCurve curve = EaseType::Linear,
                                               Action actionAfterEasing = nullptr);

    /// Random offsets, each axis uniformly in [−amount, +amount] from the shared generator, around
    /// the position the node had at the start; the position is restored at the end.
    static engine::Routine Shake(NodeRef node, glm::vec3 amount, float duration);
    static engine::Routine Shake(NodeRef node, float amount, float duration);

    /// Ends once `duration` seconds of frame time have passed (at once for 0 or less).
    static engine::Routine Wait(float duration);
    /// Tests at once, then once a frame; ends as soon as the predicate holds.
    static engine::Routine WaitUntil(std::function<bool()> predicate);

    /// A saw-tooth from `from` towards `to` over each `duration` seconds of game time.
    static float Loop(float duration, float from, float to, float offsetPercent = 0.0f);
    static glm::vec3 Loop(float duration, glm::vec3 from, glm::vec3 to, float offsetPercent = 0.0f);
    static glm::quat Loop(float duration, glm::quat from, glm::quat to, float offsetPercent = 0.0f);
    /// A sine between `from` and `to`, one period a `duration`; the midpoint, rising, at time 0.
    static float Wave(float duration, float from, float to, float offsetPercent = 0.0f);
    static glm::vec3 Wave(float duration, glm::vec3 from, glm::vec3 to, float offsetPercent = 0.0f);
    static glm::quat Wave(float duration, glm::quat from, glm::quat to, float offsetPercent = 0.0f);
};

}  // namespace VelmoraNet::Utils
