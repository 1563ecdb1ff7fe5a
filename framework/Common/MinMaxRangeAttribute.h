#pragma once
// MinMaxRangeAttribute: marks a two-value field as a range between two limits for the scene
// editor. It has no effect at run time.

namespace Qor::Common {

struct MinMaxRangeAttribute {
    MinMaxRangeAttribute(float minLimitValue, float maxLimitValue) : minLimit(minLimitValue), maxLimit(maxLimitValue) {}
    float minLimit;
    float maxLimit;
};

}  // namespace Qor::Common
