#pragma once
// Tolerant comparisons of floats, 2-component vectors and rectangles.

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"

namespace VelmoraNet::Utils {

class MathUtils {
public:
    /// The host's float tolerance: |a − b| below the larger of a millionth of the larger magnitude
    /// and eight times the smallest positive float.
    static bool ApproximatelyEqual(float a, float b) {
        const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                         8.0f * std::numeric_limits<float>::denorm_min());
        return std::fabs(b - a) < tolerance;
    }
    /// |a − b| <= epsilon, the bound included; a difference that is not a number fails.
    static bool Approximately(float a, float b, float epsilon) {
        const float d = a - b;
        return d >= -epsilon && d <= epsilon;  // false for NaN
    }
    /// Each component.
    static bool Approximately(glm::vec2 a, glm::vec2 b, float epsilon) {
        return Approximately(a.x, b.x, epsilon) && Approximately(a.y, b.y, epsilon);
    }
    /// x, y, width and height each.
    static bool Approximately(const engine::Rect& a, const engine::Rect& b, float epsilon) {
        return Approximately(a.x, b.x, epsilon) && Approximately(a.y, b.y, epsilon) &&
               Approximately(a.width, b.width, epsilon) && Approximately(a.height, b.height, epsilon);
    }
};

}  // namespace VelmoraNet::Utils
