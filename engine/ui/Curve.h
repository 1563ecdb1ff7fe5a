#pragma once
// Easing for tweens: the four standard shapes and a curve given by keys (cubic Hermite between
// keys, as authoring tools draw them). Inputs and outputs are factors, normally in [0, 1].

#include <vector>

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

/// Numeric values kept for scene files.
enum class TweenMethod { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, Curve = 4 };

struct CurveKey {
    static void Describe(assets::TypeBuilder<CurveKey>& t);
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   ///< slope arriving at the key
    float outTangent = 0.0f;  ///< slope leaving the key
};

class AnimationCurve {
public:
    static void Describe(assets::TypeBuilder<AnimationCurve>& t);
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);
    /// (0, 0) to (1, 1) with slope 1: the identity.
    static AnimationCurve Linear();
    /// (0, 0) to (1, 1) with flat ends.
    static AnimationCurve EaseInOut();

    /// The value at `time`; before the first key the first value, after the last the last value.
    /// No keys give `time` unchanged.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    void AddKey(CurveKey key);

private:
    std::vector<CurveKey> keys_;  ///< sorted by time
};

/// The eased factor for a method; `Curve` uses `curve`.
float Ease(TweenMethod method, float factor, const AnimationCurve& curve);

}  // namespace engine::ui
