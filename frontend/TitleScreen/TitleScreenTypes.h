#pragma once

namespace Qor::Vor {

/// Registers the title scene's components (main menu, warning, transitions, options menu,
/// graphics dialog, the setup wizard's pages) and the sign-in trigger the scene holds, for scene
/// and template files.
void RegisterTitleScreenTypes();

}  // namespace Qor::Vor
