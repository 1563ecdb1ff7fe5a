#pragma once
// Colours as bytes (vertices and pixels) beside the float `engine::Color` of the core.

#include <algorithm>
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

/// Each channel clamped to [0, 1] and rounded to a byte.
inline Color32 ToColor32(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace engine
