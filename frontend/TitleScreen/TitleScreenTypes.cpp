/*
 * Ties the title scene's component names to their C++ types, so it has to run before a scene or
 * template file that uses them is loaded.
 */
#include "frontend/TitleScreen/TitleScreenTypes.h"

#include "engine/assets/Registry.h"
#include "frontend/Options/Vor_GraphicSettings.h"
#include "frontend/Setup/SetupTypes.h"
#include "frontend/TitleScreen/MainMenuController.h"
#include "frontend/TitleScreen/MainMenuDialogWarning.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "frontend/TitleScreen/TransitionController.h"
#include "services/samples/Connect.h"

namespace Qor::Vor {

void RegisterTitleScreenTypes() {
    using engine::assets::Register;
    // The string is the name that scene and template files use, so renaming a class leaves those
    // files working as long as its string stays.
    Register<MainMenuController>("MainMenuController");
    Register<MainMenuDialogWarning>("MainMenuDialogWarning");
    Register<TransitionController>("TransitionController");
    // MenuOptions lives in Qor::Common, but its registered name carries no namespace.
    Register<Qor::Common::MenuOptions>("MenuOptions");
    Register<Vor_GraphicSettings>("Vor_GraphicSettings");
    RegisterSetupTypes();
    // The title scene's sign-in trigger; the services register it too, which is harmless.
    ::Connect::Register();
}

}  // namespace Qor::Vor
