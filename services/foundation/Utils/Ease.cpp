/*
 * Defines the easing curves and finds them by EaseType. The ease-in shapes are mostly written out,
 * and the templates derive the others by mirroring a curve or joining two at half scale. Each
 * curve runs from about 0 at t = 0 to about 1 at t = 1, and t is not clamped.
 */
#include "services/foundation/Utils/Ease.h"

#include <array>
#include <cmath>

namespace {

// The curves as plain functions, so the constants below never depend on each other's
// initialisation order.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBackOvershoot = 1.70158f;

float Linear(float t) { return t; }
float QuadIn(float t) { return t * t; }
float CubeIn(float t) { return t * t * t; }
// The bracket is negative below t of about 0.63, so the curve first dips under 0: t = 0.5 gives
// about -0.088.
float BackIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
// Starts at 2^-10, about 0.001, rather than exactly 0.
float ExpoIn(float t) { return std::pow(2.0f, 10.0f * (t - 1.0f)); }
float SineIn(float t) { return 1.0f - std::cos(t * kHalfPi); }
float SineOut(float t) { return std::sin(t * kHalfPi); }
float SineInOut(float t) { return 0.5f - 0.5f * std::cos(kPi * t); }
// The shift of 0.075 is a quarter of the 0.3 period, so the sine starts at -1 and the result at 0.
float ElasticOut(float t) { return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * kTwoPi / 0.3f) + 1.0f; }

// 1 − in(1 − t).
template <float (*In)(float)>
float Out(float t) {
    // For QuadIn, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - In(1.0f - t);
}

// The first half eases in, the second eases out; `strict` puts t = 0.5 in the second half.
template <float (*In)(float), float (*OutFn)(float), bool strict = false>
float InOut(float t) {
    const bool firstHalf = strict ? t < 0.5f : t <= 0.5f;
    // Each half is stretched to 0..1 and scaled back by half. With the quadratic pair, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    return firstHalf ? In(2.0f * t) * 0.5f : OutFn(2.0f * t - 1.0f) * 0.5f + 0.5f;
}

float ElasticIn(float t) { return 1.0f - ElasticOut(1.0f - t); }

}  // namespace

// The leading :: is needed: inside this initialiser a plain name would find the Ease member
// itself.
const Easer Ease::Linear = ::Linear;
const Easer Ease::QuadIn = ::QuadIn;
const Easer Ease::QuadOut = Out<::QuadIn>;
const Easer Ease::QuadInOut = InOut<::QuadIn, Out<::QuadIn>>;
const Easer Ease::CubeIn = ::CubeIn;
const Easer Ease::CubeOut = Out<::CubeIn>;
const Easer Ease::CubeInOut = InOut<::CubeIn, Out<::CubeIn>>;
const Easer Ease::BackIn = ::BackIn;
const Easer Ease::BackOut = Out<::BackIn>;
const Easer Ease::BackInOut = InOut<::BackIn, Out<::BackIn>>;
const Easer Ease::ExpoIn = ::ExpoIn;
const Easer Ease::ExpoOut = Out<::ExpoIn>;
const Easer Ease::ExpoInOut = InOut<::ExpoIn, Out<::ExpoIn>, true>;
const Easer Ease::SineIn = ::SineIn;
const Easer Ease::SineOut = ::SineOut;
const Easer Ease::SineInOut = ::SineInOut;
const Easer Ease::ElasticIn = ::ElasticIn;
const Easer Ease::ElasticOut = ::ElasticOut;
const Easer Ease::ElasticInOut = InOut<::ElasticIn, ::ElasticOut>;

const Easer& Ease::FromType(EaseType type) {
    // The type's numeric value is the index, so the order here must match EaseType.
    static const std::array<const Easer*, 19> kByType = {
        &Linear,   &QuadIn,    &QuadOut, &QuadInOut, &CubeIn,  &CubeOut,   &CubeInOut,
        &BackIn,   &BackOut,   &BackInOut, &ExpoIn,  &ExpoOut, &ExpoInOut, &SineIn,
        &SineOut,  &SineInOut, &ElasticIn, &ElasticOut, &ElasticInOut};
    const auto index = static_cast<std::int32_t>(type);
    // Checked while still signed, so a negative value also falls back to Linear.
    if (index < 0 || index >= static_cast<std::int32_t>(kByType.size())) return Linear;
    return *kByType[static_cast<std::size_t>(index)];
}
