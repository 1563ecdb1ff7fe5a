#pragma once
// MainMenuSyncingController: the title screen's holder of cloud save's syncing indicator, its
// sync-failed notice and the dialogs. The game's cloud-save controller reaches them only through
// it, and only while it is initialised: outside the title screen nothing is shown.

#include "cloudsave/CloudSave/CloudSaveDialogs.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tween.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Vor {

class MainMenuSyncingController : public SingletonBehaviour<MainMenuSyncingController> {
public:
    static void Describe(engine::assets::TypeBuilder<MainMenuSyncingController>& t);

    static bool IsInitialized() { return InstanceExists(); }
    /// The holder, or null. Do not keep the pointer past the current frame.
    static MainMenuSyncingController* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }

    engine::Ref<engine::GameObject> PanelVelmConnectSyncing;
    engine::Ref<engine::GameObject> PanelVelmConnectSyncFailed;
    engine::Ref<Drox::CloudSave::UIUnableToSync> UnableToSyncDialog;
    engine::Ref<Drox::CloudSave::UINoConnection> VelmConnectNoConnection;
    engine::Ref<Drox::CloudSave::UISaveSlotConflict> SaveSlotConflictDialog;
    engine::Ref<engine::ui::UITweener> SyncingTween;
    engine::Ref<engine::ui::UITweener> SyncingFailedTween;
    /// The syncing indicator is shown (set and cleared by the cloud-save controller).
    bool IsSyncing = false;

    /// Writes "HideSyncPanel()" and deactivates the syncing panel. No caller.
    void HideSyncPanel();

protected:
    void Initialize() override {}
};

}  // namespace Qor::Vor
