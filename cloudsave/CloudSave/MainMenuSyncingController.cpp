/*
 * Binds the controller's panels, dialogs and tweens to field names for the asset system, and hides
 * the syncing panel on request.
 */
#include "cloudsave/CloudSave/MainMenuSyncingController.h"

#include "engine/core/Log.h"

namespace Qor::Vor {

void MainMenuSyncingController::Describe(engine::assets::TypeBuilder<MainMenuSyncingController>& t) {
    // Each string is the name by which asset data finds the member, so renaming a member must
    // leave its string alone.
    t.Field("PanelVelmConnectSyncing", &MainMenuSyncingController::PanelVelmConnectSyncing)
        .Field("PanelVelmConnectSyncFailed", &MainMenuSyncingController::PanelVelmConnectSyncFailed)
        .Field("UnableToSyncDialog", &MainMenuSyncingController::UnableToSyncDialog)
        .Field("VelmConnectNoConnection", &MainMenuSyncingController::VelmConnectNoConnection)
        .Field("SaveSlotConflictDialog", &MainMenuSyncingController::SaveSlotConflictDialog)
        .Field("SyncingTween", &MainMenuSyncingController::SyncingTween)
        .Field("SyncingFailedTween", &MainMenuSyncingController::SyncingFailedTween);
}

void MainMenuSyncingController::HideSyncPanel() {
    engine::Log::Info("HideSyncPanel()");
    // An unset panel is skipped, though the call is still logged.
    if (PanelVelmConnectSyncing) PanelVelmConnectSyncing->SetActive(false);
}

}  // namespace Qor::Vor
