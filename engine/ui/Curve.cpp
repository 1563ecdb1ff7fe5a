/*
 * Maps a tween's progress to an eased factor, either by a formula or by evaluating a keyed curve.
 * Both the constructor and AddKey keep the keys sorted by time, which the binary search in
 * Evaluate depends on.
 */
#include "engine/ui/Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }

AnimationCurve AnimationCurve::EaseInOut() { return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}); }

void AnimationCurve::AddKey(CurveKey key) {
    // upper_bound puts a key after those with an equal time, the order the stable sort gives to
    // later keys.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return time;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // For a numeric `time` the two early returns leave it strictly between the first and last
    // keys, so `hi` is neither begin nor end.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *hi;
    const CurveKey& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Cubic Hermite with the tangents scaled to the segment's length.
    const float t = (time - a.time) / dt, t2 = t * t, t3 = t2 * t;
    // At t = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, so flat keys from 0 to 1 give 0.5.
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float Ease(TweenMethod method, float f, const AnimationCurve& curve) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (method) {
        case TweenMethod::Linear: return f;
        // At f = 0.5 this gives 1 - sin(pi/4), about 0.29, while EaseOut gives about 0.71.
        case TweenMethod::EaseIn: return 1.0f - std::sin(0.5f * pi * (1.0f - f));
        case TweenMethod::EaseOut: return std::sin(0.5f * pi * f);
        case TweenMethod::EaseInOut: return f - std::sin(2.0f * pi * f) / (2.0f * pi);
        case TweenMethod::Curve: return curve.Evaluate(f);
    }
    return f;
}

}  // namespace engine::ui
