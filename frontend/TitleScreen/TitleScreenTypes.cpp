#include "frontend/TitleScreen/TitleScreenTypes.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frontend/Options/Vor_GraphicSettings.h"
#include "frontend/TitleScreen/MainMenuController.h"
#include "frontend/TitleScreen/MainMenuDialogWarning.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "frontend/TitleScreen/OptionsMenuPlace.h"
#include "frontend/TitleScreen/TransitionController.h"
#include "services/samples/Connect.h"

namespace Qor::Vor {

void OptionsMenuPlace::Awake() {
    if (const engine::assets::Template* file = Template.Get())
        engine::Instantiate(*file, transform());
    else
        engine::Log::Error("OptionsMenuPlace: no options-menu template at \"" + Template.path() + "\"");
}

void RegisterTitleScreenTypes() {
    using engine::assets::Register;
    Register<MainMenuController>("MainMenuController");
    Register<MainMenuDialogWarning>("MainMenuDialogWarning");
    Register<TransitionController>("TransitionController");
    Register<Qor::Common::MenuOptions>("MenuOptions");
    Register<Vor_GraphicSettings>("Vor_GraphicSettings");
    Register<OptionsMenuPlace>("OptionsMenuPlace");
    // The title scene's sign-in trigger; the services register it too, which is harmless.
    ::Connect::Register();
}

}  // namespace Qor::Vor
