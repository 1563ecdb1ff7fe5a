// The comparison of the full sync when both the device and the cloud hold a save: equal copies
// count as synced; different ones are put to the player, who keeps one of them.

#include <algorithm>
#include <filesystem>

#include "cloudsave/CloudSave/CloudSaveTools.h"
#include "cloudsave/CloudSave/MainMenuSyncingController.h"
#include "cloudsave/CloudSave/VorCloudSaveController.h"
#include "engine/core/Log.h"
#include "frontend/SSO/Widget_SSOManager.h"
#include "services/account/AWS/AWSConfiguration.h"

namespace Qor::Vor::CloudSave {

namespace fs = std::filesystem;
using Core::CloudSave::CloudSaveTools;
using Core::CloudSave::CloudSlotPtr;

// Pairs each cloud slot with the local slot of the same GUID. Equal pairs are marked synced,
// differing ones are resolved by the player or by upload, and an unpaired cloud slot is downloaded
// if an index is free. Slots marked for deletion are removed from the cloud last.
engine::Routine VorCloudSaveController::CoroutineCompareCloudAndLocal() {
    // 1.
    auto infos = SaveLoadUtility::GetAllSlotInfos();
    // An unreadable local save ends the comparison. Treated as an empty device, it would let the
    // cloud slots below look unpaired and be downloaded.
    if (!infos) {
        engine::Log::Error("The local save cannot be read, so it cannot be compared with the cloud's: " +
                           infos.error().message);
        DisplaySyncFailedUI();
        co_return;
    }
    std::map<int, SaveLoadUtility::SerializedSaveDataInfo> localSlots = std::move(infos).value();
    // Runs before the pairing, so a save whose GUID was deleted on the cloud is neither compared
    // nor uploaded again.
    if (_deletedGUIDsFileExists) RemoveLocalSlotsMarkedForDeletion(localSlots);

    // 2.
    const Core::CloudSave::CloudSlotList cloudSlots = _cloudSlotsData;
    // The loop walks a copy of the list because its body suspends, and the member list may change
    // meanwhile. The entries are pointers, so the flags set here also show in _cloudSlotsData.
    for (const CloudSlotPtr& slot : cloudSlots) {
        // -1 means no local partner; the lookup after the pairing then finds nothing and the slot
        // counts as cloud only.
        int syncedIndex = -1;
        auto local = std::find_if(localSlots.begin(), localSlots.end(),
                                  [&](const auto& entry) { return entry.second.SlotGUID == slot->SlotGUID; });
        if (local != localSlots.end()) {
            const int index = local->first;
            slot->LocalSlotIndex = index;
            auto checksums = SaveLoadUtility::GetAllFileChecksumsInSlot(index);
            // Failed checksums become an empty list, which cannot equal the list of a cloud slot
            // that has files, so such a pair goes on to the closer check below instead of counting
            // as synced.
            std::vector<std::string> localSums = checksums ? std::move(checksums).value() : std::vector<std::string>{};
            std::sort(localSums.begin(), localSums.end());
            _cloudSlotDataChanged = false;
            if (CloudSaveTools::EqualsIgnoringOrder(localSums, slot->GetChecksums())) {
                slot->IsSynced = true;
                syncedIndex = index;
            } else {
                // Leaves its result in _cloudSaveRead and _cloudSaveInfo. The switch must follow
                // directly, since the next paired slot that differs overwrites both.
                co_await CoroutineGetSaveFileOnCloud(slot);
                switch (_cloudSaveRead) {
                    case CloudSaveRead::Read:
                        co_await CoroutineResolveConflict(slot, index);
                        break;
                    case CloudSaveRead::Unreadable:
                        // The cloud's files are gone; the device copy takes their place.
                        UploadSlotData(index);
                        slot->IsSynced = true;
                        break;
                    case CloudSaveRead::NotArrived:
                        // Nothing to compare with: both copies stay, the slot stays unsynced.
                        engine::Log::Error("The cloud save could not be downloaded to compare it with the local one.");
                        DisplaySyncFailedUI();
                        break;
                }
                // Set for all three outcomes, even when the copies still differ. Otherwise an
                // unsynced pair would reach the download branch and the cloud's copy could land in
                // a second index.
                syncedIndex = index;
            }
        }
        // 5. A cloud slot of another GUID is left alone while a local save exists.
        if (localSlots.contains(syncedIndex)) {
            localSlots.erase(syncedIndex);
        } else if (!slot->IsSynced) {
            // -1 means that no index is free; the cloud slot then stays where it is and nothing
            // local is overwritten.
            const int free = SaveLoadUtility::GetFirstFreeSlotIndex();
            if (free != -1) co_await CoroutineDownloadSlotFromS3Bucket(slot, free);
        }
    }
    // 3.
    for (const CloudSlotPtr& slot : _markedForDeletion) {
        // The folder is deleted before the entry leaves the list, so the slot remains listed while
        // its deletion is running.
        co_await CoroutineDeleteCloudSlotFolder(slot->SlotGUID);
        std::erase(_cloudSlotsData, slot);
    }
}

// Puts two differing copies to the player and carries out the choice. It may run only after
// CoroutineGetSaveFileOnCloud reported Read, because _cloudSaveInfo is dereferenced here without a
// test.
engine::Routine VorCloudSaveController::CoroutineResolveConflict(CloudSlotPtr slot, int localIndex) {
    MainMenuSyncingController* holder = MainMenuSyncingController::Instance();
    engine::Ref<Drox::CloudSave::UISaveSlotConflict> dialog =
        holder ? holder->SaveSlotConflictDialog : engine::Ref<Drox::CloudSave::UISaveSlotConflict>();
    if (!dialog) {
        engine::Log::Error("No save-conflict dialog: the device's and the cloud's saves both stay.");
        DisplaySyncFailedUI();
        co_return;
    }
    // 1.
    dialog->Reset();
    auto localInfo = SaveLoadUtility::GetSaveDataInfo("");
    // If the local details cannot be read, blank ones are shown, so the player can still choose
    // between the copies.
    const SaveLoadUtility::SerializedSaveDataInfo local =
        localInfo ? std::move(localInfo).value() : SaveLoadUtility::SerializedSaveDataInfo{};
    dialog->FillConflictUI(localIndex, local.ScenarioName.value_or(""), _cloudSaveInfo->ScenarioName.value_or(""),
                           local.Timestamp, _cloudSaveInfo->Timestamp);
    dialog->Show();
    // 2. The conflict dialog is not left behind the login panel.
    if (auto* panel = VelmoraNet::UserInterface::SSO::Widget_SSOManager::Find(); panel && panel->IsVisible())
        panel->OnCloseSSODialog();
    // 3. The watchdog pauses while the dialog is visible.
    HideSyncingUI();
    // 4.
    while (dialog && !dialog->UploadToCloudChoice()) co_await engine::NextFrame{};
    if (!dialog) co_return;  // the title screen went: the next sign-in asks again
    // The choice is an optional: unset while the player decides, true to keep the device's save,
    // false to take the cloud's.
    const bool keepDevice = *dialog->UploadToCloudChoice();
    // Cleared at once, because a leftover answer would satisfy the waiting loop of a later
    // conflict before the player had chosen.
    dialog->SetUploadToCloudChoice(std::nullopt);
    dialog->Hide();
    DisplaySyncingUI();
    if (keepDevice) {
        // 5. The cloud's files go, the device's are uploaded and recorded when the sync merges.
        co_await CoroutineDeleteSlotFromS3Bucket(slot);
        // These entries describe the files just deleted from the bucket, so they go before the new
        // uploads start.
        slot->FilesData.clear();
        UploadSlotData(localIndex);
        slot->IsSynced = true;
    } else {
        // 6. Staged: a failed download leaves the device's save whole.
        co_await CoroutineDownloadSlotFromS3Bucket(slot, localIndex);
        // Marking the slot unsynced also makes ClearLocalSyncedSlots keep the device's save at
        // sign-out, since it clears only a synced slot.
        if (!_lastDownloadComplete) {
            slot->IsSynced = false;
            DisplaySyncFailedUI();
        }
    }
}

engine::Routine VorCloudSaveController::CoroutineGetSaveFileOnCloud(CloudSlotPtr slot) {
    // 1. Downloaded only to read its identity; the copy is deleted once read.
    _cloudSaveInfo.reset();
    // This value stands unless the download callback runs, so a missing AWS configuration and a
    // failed download both end as NotArrived and delete nothing in the cloud.
    _cloudSaveRead = CloudSaveRead::NotArrived;
    VelmoraNet::AWS::AWSConfiguration* aws = AWSConfig();
    if (!aws) co_return;
    struct Outcome {
        CloudSaveRead read = CloudSaveRead::NotArrived;
        std::optional<SaveLoadUtility::SerializedSaveDataInfo> info;
    };
    // The callback writes into a shared Outcome rather than the members, so one that runs late
    // cannot change the result of a newer call.
    auto outcome = std::make_shared<Outcome>();
    co_await WaitFor(aws->DownloadObjectFromS3Async(slot->SlotGUID + "/" + SaveLoadUtility::kSaveFileName,
                                                    [outcome](std::string temp) {
                                                        auto info = SaveLoadUtility::GetSaveDataInfo(temp);
                                                        // A save that parses but carries no slot id also
                                                        // counts as unreadable, because the id is what ties
                                                        // it to its folder.
                                                        if (info && info->SlotGUID) {
                                                            outcome->read = CloudSaveRead::Read;
                                                            outcome->info = std::move(info).value();
                                                        } else {
                                                            outcome->read = CloudSaveRead::Unreadable;
                                                            engine::Log::Error(
                                                                "The cloud save does not read as a save: " +
                                                                (info ? std::string("no slot id") : info.error().message));
                                                        }
                                                        std::error_code ec;
                                                        // The error_code overload keeps a failed removal of
                                                        // the temporary file from throwing inside the
                                                        // callback.
                                                        fs::remove(temp, ec);
                                                    }));
    _cloudSaveRead = outcome->read;
    _cloudSaveInfo = outcome->info;
    // 2-3. An unreadable cloud save is removed with its files.
    if (_cloudSaveRead != CloudSaveRead::Unreadable) co_return;
    // All three files go, not just the save. Each name is dropped from the slot's records as well,
    // so its checksums no longer include deleted files.
    for (const char* name : {SaveLoadUtility::kSaveFileName, SaveLoadUtility::kLogFileName,
                             SaveLoadUtility::kGameDataFileName}) {
        co_await CoroutineDeleteFileFromS3Bucket(slot->SlotGUID, name);
        slot->RemoveFileData(name);
    }
    _cloudSlotDataChanged = true;
}

// Deletes marked saves from disk and from the map together, so the caller's map keeps matching the
// device. With local GUIDs A at 0 and B at 1 and B marked, slot 1 is deleted and A stays. A save
// without a GUID is never matched.
void VorCloudSaveController::RemoveLocalSlotsMarkedForDeletion(
    std::map<int, SaveLoadUtility::SerializedSaveDataInfo>& localSlotInfos) {
    const auto& deleted = _deletedGUIDsOnCloud.GUIDs;
    for (auto it = localSlotInfos.begin(); it != localSlotInfos.end();) {
        const bool marked = it->second.SlotGUID &&
                            std::find(deleted.begin(), deleted.end(), *it->second.SlotGUID) != deleted.end();
        if (!marked) {
            ++it;
            continue;
        }
        SaveLoadUtility::DeleteSlot(it->first);
        // erase returns the following entry, so the iterator is advanced by hand only for slots
        // that are kept.
        it = localSlotInfos.erase(it);
    }
}

}  // namespace Qor::Vor::CloudSave
