#pragma once
// Stands for the cloud-save engine until cloud save lands: the flags and the two slot operations
// that the save layer uses, the full sync the title screen starts after a sign-in, and the sync
// state the main menu reads. The flags ask the published controller (the game's
// VorCloudSaveController); without one they are false and nothing is reached.

#include <string>

#include "engine/core/Routine.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Core::CloudSave {

class CloudSaveController : public SingletonBehaviour<CloudSaveController> {
public:
    /// Signed in (private-scope token) with the network reachable.
    static bool HasInternetAndLoggedToVelmConnect() {
        return InstanceExists() && s_instance->ImplHasInternetAndLoggedToVelmConnect();
    }
    /// HasInternetAndLoggedToVelmConnect, and the cloud identity and storage client are ready.
    static bool CanSyncFiles() { return InstanceExists() && s_instance->ImplCanSyncFiles(); }
    /// Signed in (a private token held) while the network is unreachable.
    static bool LoggedToVelmConnectButNoInternet() {
        return InstanceExists() && s_instance->ImplLoggedToVelmConnectButNoInternet();
    }
    /// The published controller, or null. Do not keep the pointer past the current call.
    static CloudSaveController* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }

    /// Deletes the cloud copy of a local slot over later frames; reads the slot's GUID at once.
    virtual void ManuallyDeleteCloudSlot(int /*slotIndex*/) {}
    /// Uploads the slot's changed files under `slotGUID`; ends when the sync is over.
    virtual engine::Routine CoroutineSyncCloudSlot(int /*slotIndex*/, std::string /*slotGUID*/) { co_return; }
    /// Reconciles the local save slot with the cloud copy over later frames.
    virtual void SyncLocalAndCloud() {}

    /// A sync runs; the main menu disables New Game and Continue meanwhile.
    bool IsSyncing() const { return _isSyncing; }
    /// Set when a sync ended with files on either side; the main menu clears it once read.
    bool HasSyncedFiles() const { return _hasFileSynced; }
    void SetHasSyncedFiles(bool value) { _hasFileSynced = value; }

protected:
    void Initialize() override {}
    virtual bool ImplHasInternetAndLoggedToVelmConnect() const { return false; }
    virtual bool ImplCanSyncFiles() const { return false; }
    virtual bool ImplLoggedToVelmConnectButNoInternet() const { return false; }

    bool _isSyncing = false;
    bool _hasFileSynced = false;
};

}  // namespace Qor::Core::CloudSave
