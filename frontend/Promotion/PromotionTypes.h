#pragma once
// Registers the promotion menu's components for scene files.

namespace Qor::Vor {

/// Once at start-up; calling it again does nothing.
void RegisterPromotionTypes();

}  // namespace Qor::Vor
