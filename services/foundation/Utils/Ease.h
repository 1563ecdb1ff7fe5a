#pragma once
// The nineteen easing curves of the services' tweening toolbox: each maps a progress t (0 at the
// start, 1 at the end) to an eased progress. Not clamped: values outside 0..1 follow the same
// formulas. Single precision throughout.

#include <cstdint>
#include <functional>

using Easer = std::function<float(float)>;

enum class EaseType : std::int32_t {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    CubeIn = 4,
    CubeOut = 5,
    CubeInOut = 6,
    BackIn = 7,
    BackOut = 8,
    BackInOut = 9,
    ExpoIn = 10,
    ExpoOut = 11,
    ExpoInOut = 12,
    SineIn = 13,
    SineOut = 14,
    SineInOut = 15,
    ElasticIn = 16,
    ElasticOut = 17,
    ElasticInOut = 18,
};

class Ease {
public:
    static const Easer Linear;
    static const Easer QuadIn;
    static const Easer QuadOut;
    static const Easer QuadInOut;
    static const Easer CubeIn;
    static const Easer CubeOut;
    static const Easer CubeInOut;
    static const Easer BackIn;
    static const Easer BackOut;
    static const Easer BackInOut;
    static const Easer ExpoIn;
    static const Easer ExpoOut;
    static const Easer ExpoInOut;
    static const Easer SineIn;
    static const Easer SineOut;
    static const Easer SineInOut;
    static const Easer ElasticIn;
    static const Easer ElasticOut;
    static const Easer ElasticInOut;

    /// The curve of that type; a value outside 0..18 gives Linear.
    static const Easer& FromType(EaseType type);
};
