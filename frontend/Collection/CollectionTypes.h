#pragma once
// Registers the collection menu's components for scene and template files.

namespace Qor::Vor {

/// Once at start-up; calling it again does nothing.
void RegisterCollectionTypes();

}  // namespace Qor::Vor
