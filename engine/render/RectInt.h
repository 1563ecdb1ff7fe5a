#pragma once
// Whole-pixel rectangles (viewports), beside the float `engine::Rect` of the core.

#include "engine/core/Rect.h"

namespace engine {

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

}  // namespace engine
