#pragma once
// engine::Color: an RGBA colour of floats, usually in [0, 1] (values outside are kept, as HDR
// tints need them). The default is transparent black (0, 0, 0, 0).

#include <algorithm>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// From 8-bit channels (0..255 each).
    static constexpr Color FromBytes(unsigned red, unsigned green, unsigned blue, unsigned alpha = 255) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
    }

    /// Linear blend; `t` is clamped to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
