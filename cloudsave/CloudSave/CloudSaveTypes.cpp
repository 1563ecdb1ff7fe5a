/*
 * Enters cloud save's two controllers and three dialogs in the engine's asset registry, each under
 * a string name.
 */
#include "cloudsave/CloudSave/CloudSaveTypes.h"

#include "cloudsave/CloudSave/CloudSaveDialogs.h"
#include "cloudsave/CloudSave/MainMenuSyncingController.h"
#include "cloudsave/CloudSave/VorCloudSaveController.h"
#include "engine/assets/Registry.h"

namespace Qor::Core::CloudSave {

void RegisterCloudSaveTypes() {
    using engine::assets::Register;
    // The strings are separate from the C++ names and carry no namespace: moving a class leaves
    // them valid, while changing a string breaks the files that refer to it.
    Register<Vor::CloudSave::VorCloudSaveController>("VorCloudSaveController");
    Register<Vor::MainMenuSyncingController>("MainMenuSyncingController");
    Register<Drox::CloudSave::UINoConnection>("UINoConnection");
    Register<Drox::CloudSave::UISaveSlotConflict>("UISaveSlotConflict");
    Register<Drox::CloudSave::UIUnableToSync>("UIUnableToSync");
}

}  // namespace Qor::Core::CloudSave
