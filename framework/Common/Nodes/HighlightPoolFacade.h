#pragma once
// Stands for HighlightPool::ClearHighlights (return every board highlight to the pool) until the
// highlight pool lands; callers then switch to it and this file goes.

namespace Qor::Common {

struct HighlightPoolFacade {
    static void ClearHighlights() {}
};

}  // namespace Qor::Common
