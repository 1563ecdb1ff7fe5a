#pragma once

namespace Qor::Vor {

/// Registers the new-game wizard's components for scene and template files.
void RegisterSetupTypes();

}  // namespace Qor::Vor
