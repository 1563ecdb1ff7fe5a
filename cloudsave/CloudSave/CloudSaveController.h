#pragma once
// CloudSaveController: keeps the game's local save slot in step with the signed-in user's folder
// in cloud object storage: the full sync after a sign-in, the upload of a slot's changed files
// after a save, the cloud delete of a slot, and the reset at sign-out. Abstract: the game's
// adapter (VorCloudSaveController) knows the slot's files and the title screen's dialogs.
//
// Main thread only. Storage calls run in the cloud identity (AWSConfiguration) and are polled once
// a frame; their callbacks run on the main thread, so the lists below need no lock. A transfer adds
// its entry to the pending-request list when it starts and its callback removes it; a failed
// transfer never calls back, so its entry stays until Reset (the watchdog notices it).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloudsave/CloudSave/CloudSaveConstants.h"
#include "cloudsave/CloudSave/CloudSlotData.h"
#include "engine/core/Routine.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace VelmoraNet::AWS {
class AWSConfiguration;
class AWSTask;
}  // namespace VelmoraNet::AWS

namespace Qor::Core::CloudSave {

class CloudSaveController : public SingletonBehaviour<CloudSaveController> {
public:
    /// The deleted-slots list, the cloud object "DeletedGUIDs": {"GUIDs":[...]}.
    struct DeletedGUIDsOnCloud {
        std::vector<std::string> GUIDs;
        std::string ToJson() const;
    };

    static constexpr float AWS_TIME_OUT = 10.0f;
    static constexpr int SYNCING_TIME_OUT = 20;
    /// The watchdog's whole budget, in one-second ticks.
    static constexpr int SYNCING_TOTAL_TIME_OUT = 120;
    static constexpr int MAX_SAVE_FILE_SIZE = 1000000;
    static inline const std::string PREF_FORCE_VELMCONNECT_SYNCING_HANG = "Testing_ForceVelmConnectSyncingHang";

    // --- static queries: false without the services root ---

    /// The community hub reports the network reachable and a private-scope (signed-in) token.
    static bool HasInternetAndLoggedToVelmConnect() {
        const CloudSaveController* c = Instance();
        return c ? c->ImplHasInternetAndLoggedToVelmConnect() : RootHasInternetAndLoggedIn();
    }
    static bool HasInternetConnection();
    /// The network is not reachable while the token gate still holds a private token.
    static bool LoggedToVelmConnectButNoInternet();
    /// The cloud identity is complete and its storage client exists.
    static bool IsAWSInitializedAndIdentified();
    static bool CanSyncFiles() {
        const CloudSaveController* c = Instance();
        return c ? c->ImplCanSyncFiles() : HasInternetAndLoggedToVelmConnect() && IsAWSInitializedAndIdentified();
    }
    /// The services root's cloud identity, or null. Do not keep it past the current frame.
    static VelmoraNet::AWS::AWSConfiguration* AWSConfig();
    static bool ForceVelmConnectSyncingHang() { return false; }
    static void SetForceVelmConnectSyncingHang(bool) {}

    /// The published controller, or null. Do not keep the pointer past the current call.
    static CloudSaveController* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }

    // --- state ---

    /// Not syncing and no pending request.
    bool IsSynced() const { return !_isSyncing && _currentRequests.empty(); }
    bool IsSyncing() const { return _isSyncing; }
    bool HasSyncedFiles() const { return _hasFileSynced; }
    void SetHasSyncedFiles(bool value) { _hasFileSynced = value; }
    bool HasCloudData() const { return !_cloudSlotsData.empty(); }
    std::string AWSIdentityId() const;
    bool IsSlotSynced(int slotIndex) const;
    /// Forgets the cloud: slot and upload records, pending requests, the deleted-slots list, and
    /// the slot deletes already started (sign-out keeps the cloud copy).
    void Reset();

    const CloudSlotList& CloudSlots() const { return _cloudSlotsData; }
    const std::vector<std::string>& CurrentRequests() const { return _currentRequests; }
    const DeletedGUIDsOnCloud& DeletedGUIDs() const { return _deletedGUIDsOnCloud; }

    // --- entry points ---

    /// After a sign-in: starts the full sync unless signed out, offline or already syncing.
    void SyncLocalAndCloud();
    /// After a save: uploads the slot's changed files under `slotGUID`; ends once no sync runs.
    virtual engine::Routine CoroutineSyncCloudSlot(int slotIndex, std::string slotGUID);
    /// Deletes the cloud copy of a local slot over later frames; reads the slot's GUID at once.
    virtual void ManuallyDeleteCloudSlot(int slotIndex);

    // --- the game's side ---

    virtual void ClearLocalSyncedSlots() = 0;
    virtual void UploadSlotData(int slotIndex) = 0;
    virtual void UploadAllLocalFiles() = 0;
    virtual void DisplaySyncingUI() = 0;
    virtual void HideSyncingUI() = 0;
    virtual void DisplaySyncFailedUI() = 0;
    virtual std::string SlotIndexDirectory(int slotIndex) = 0;
    virtual std::vector<std::string> GetAllSlotFilePaths(int slotIndex) = 0;
    virtual engine::Routine CoroutineCompareCloudAndLocal() = 0;
    virtual engine::Routine CoroutineManuallyDeleteCloudSlot(int slotIndex) = 0;
    virtual bool ValidateDownloadedFile(const std::string& tempFilePath, const std::string& fileName,
                                        const std::string& slotGUID) = 0;
    virtual bool HasLocalData() const = 0;
    virtual bool WaitingForUserInput() const = 0;
    virtual int FirstSlotIndex() const = 0;
    virtual engine::Routine CoroutineDownloadAllCloudFiles(int slotIndex);
    /// Every file the local slot may hold, by its cloud name (a slot download removes the ones the
    /// cloud lacks).
    virtual std::vector<std::string> SlotFileNames(int /*slotIndex*/) const { return {}; }

protected:
    void Initialize() override;
    /// The flags as the services root reports them (a test's controller may answer for it).
    virtual bool ImplHasInternetAndLoggedToVelmConnect() const { return RootHasInternetAndLoggedIn(); }
    virtual bool ImplCanSyncFiles() const {
        return ImplHasInternetAndLoggedToVelmConnect() && IsAWSInitializedAndIdentified();
    }
    static bool RootHasInternetAndLoggedIn();

    // Full sync.
    engine::Routine CoroutineSyncLocalAndCloud();
    engine::Routine CoroutineListFilesOnS3Bucket();
    void GetFilesOnS3Bucket(const std::vector<std::string>& keys, const std::vector<std::string>& eTags);
    engine::Routine CoroutineDownloadSlotFromS3Bucket(CloudSlotPtr slot, int slotIndex);
    void SaveDownloadedFile(const std::string& tempFilePath, const std::string& fileName,
                            const std::string& slotGUID, int slotIndex);
    engine::Routine CoroutineSyncTimedOut();
    engine::Routine CoroutineWaitForAWSInitialization();
    /// Logs the identity time-out when the identity is still not ready; gives whether it is.
    bool AWSReadyOrLog() const;

    // Slot sync and deletes.
    engine::Routine CoroutineSyncCloudSlotImpl(int slotIndex, std::string slotGUID);
    engine::Routine CoroutineUploadFileToS3Bucket(std::string filePath, int slotIndex, std::string saveFileGUID);
    engine::Routine CoroutineManuallyDeleteCloudSlot(std::string guid);
    /// `deleted` turns true once the storage has removed the object.
    engine::Routine CoroutineDeleteFileFromS3Bucket(std::string saveGUID, std::string fileName,
                                                    std::shared_ptr<bool> deleted = std::make_shared<bool>(false));
    engine::Routine CoroutineDeleteSlotFromS3Bucket(CloudSlotPtr slot);
    engine::Routine CoroutineDeleteCloudSlotFolder(std::string guid);
    engine::Routine CoroutineUploadDeletedGUIDsFileToS3Bucket();
    engine::Routine CoroutineDownloadDeletedGUIDsFileFromS3Bucket();
    void UploadComplete(const std::string& uploadedPath);
    void DeletionComplete(const std::string& fileDeleted);

    /// Adds the entry unless it is there.
    void AddRequest(const std::string& entry);
    /// Removes one occurrence.
    void RemoveRequest(const std::string& entry);
    bool HasRequestContaining(const std::string& fragment) const;
    /// The first slot record of that GUID, or null.
    CloudSlotPtr FindSlot(const std::string& guid) const;
    /// Pauses until the storage call has completed (polled once a frame).
    static engine::Routine WaitFor(std::shared_ptr<VelmoraNet::AWS::AWSTask> task);

    CloudSlotList _cloudSlotsData;
    CloudSlotList _temporaryDataToAdd;
    DeletedGUIDsOnCloud _deletedGUIDsOnCloud;
    std::vector<std::string> _currentRequests;
    std::string _temporaryDirectory;
    bool _isSyncing = false;
    bool _hasFileSynced = false;
    bool _deletedGUIDsFileExists = false;
    /// A handle that reads null once this controller is gone, for storage callbacks.
    engine::Ref<CloudSaveController> Self() { return engine::Ref<CloudSaveController>(this); }

    /// Whether the last slot download put the cloud's files in place.
    bool _lastDownloadComplete = false;
    /// Counts resets: a slot delete started before the last Reset finds it changed and stops.
    int _resetGeneration = 0;
};

}  // namespace Qor::Core::CloudSave
