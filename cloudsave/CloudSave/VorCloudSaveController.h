#pragma once
// VorCloudSaveController: the game's cloud-save controller, for its one save slot (index 0: the
// binary save, the message log and the session record of SaveLoadUtility). It reconciles the
// device's save with the cloud's after a sign-in, putting a conflict to the player, and drives the
// title screen's indicator and notices through MainMenuSyncingController. It lives on the
// persistent app root, so it serves the title screen and play alike.

#include <optional>
#include <string>
#include <vector>

#include "cloudsave/CloudSave/CloudSaveController.h"
#include "engine/assets/TypeBuilder.h"
#include "session/Vor/SaveLoadUtility.h"

namespace Qor::Vor::CloudSave {

class VorCloudSaveController : public Core::CloudSave::CloudSaveController {
public:
    static void Describe(engine::assets::TypeBuilder<VorCloudSaveController>& t);

    static constexpr const char* DAT_fILE_EXT = ".dat";
    /// Seconds the sync-failed notice stays.
    static constexpr float kSyncFailedSeconds = 5.0f;

    static VorCloudSaveController* Instance() { return s_vorInstance.get(); }
    static bool IsInitialized() { return s_vorInstance.get() != nullptr; }

    /// The local save was deleted by ClearLocalSyncedSlots (the main menu reads and clears it).
    bool IsSaveCleared() const { return _isSaveCleared; }
    void SetIsSaveCleared(bool value) { _isSaveCleared = value; }

    void ClearLocalSyncedSlots() override;
    void UploadSlotData(int slotIndex) override;
    void UploadAllLocalFiles() override;
    void DisplaySyncingUI() override;
    void HideSyncingUI() override;
    void DisplaySyncFailedUI() override;
    std::string SlotIndexDirectory(int slotIndex) override;
    std::vector<std::string> GetAllSlotFilePaths(int slotIndex) override;
    engine::Routine CoroutineCompareCloudAndLocal() override;
    engine::Routine CoroutineManuallyDeleteCloudSlot(int slotIndex) override;
    bool ValidateDownloadedFile(const std::string& tempFilePath, const std::string& fileName,
                                const std::string& slotGUID) override;
    bool HasLocalData() const override;
    bool WaitingForUserInput() const override;
    int FirstSlotIndex() const override { return 0; }
    std::vector<std::string> SlotFileNames(int slotIndex) const override;

    /// No caller: the comparison's download does the same.
    void AssignCloudSaveInfo(const std::string& tempFilePath);

protected:
    void Initialize() override;
    void Update() override;

private:
    /// What reading the cloud copy of the save found.
    enum class CloudSaveRead { Read, Unreadable, NotArrived };

    engine::Routine CoroutineGetSaveFileOnCloud(Core::CloudSave::CloudSlotPtr slot);
    engine::Routine CoroutineResolveConflict(Core::CloudSave::CloudSlotPtr slot, int localIndex);
    engine::Routine CoroutineHideSyncFailed();
    void RemoveLocalSlotsMarkedForDeletion(std::map<int, SaveLoadUtility::SerializedSaveDataInfo>& localSlotInfos);
    void DeleteInvalidFile(const std::string& tempFilePath, const std::string& fileName, const std::string& slotGUID);

    inline static engine::Ref<VorCloudSaveController> s_vorInstance;
    std::vector<Core::CloudSave::CloudSlotPtr> _markedForDeletion;
    std::optional<SaveLoadUtility::SerializedSaveDataInfo> _cloudSaveInfo;
    CloudSaveRead _cloudSaveRead = CloudSaveRead::NotArrived;
    bool _cloudSlotDataChanged = false;
    bool _isSaveCleared = false;
};

}  // namespace Qor::Vor::CloudSave
