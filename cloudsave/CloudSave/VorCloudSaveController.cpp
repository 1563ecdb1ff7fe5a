/*
 * Adapts the shared cloud-save controller to this game, whose local save is slot 0: a save file, a
 * log and a game data file. It supplies the paths and names, starts uploads under the save's GUID,
 * checks downloaded files and decides whether the local save may be cleared. It also drives the
 * syncing indicator and the failure notice through the main menu's MainMenuSyncingController,
 * which can be absent, so each use tests it first. Initialize must run before the save is read,
 * since it completes an interrupted download.
 */
#include "cloudsave/CloudSave/VorCloudSaveController.h"

#include <filesystem>
#include <stdexcept>

#include "cloudsave/CloudSave/CloudSaveTools.h"
#include "cloudsave/CloudSave/MainMenuSyncingController.h"
#include "cloudsave/CloudSave/StagedSlot.h"
#include "cloudsave/CloudSave/detail/Text.h"
#include "engine/core/Log.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorTweens.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "session/Vor/GameData.h"

namespace Qor::Vor::CloudSave {

namespace fs = std::filesystem;
using Core::CloudSave::CloudSaveTools;
using Core::CloudSave::CloudSlotPtr;
using Core::CloudSave::StagedSlot;
using Core::CloudSave::detail::Text;
using Qor::Common::GameSerializer;

void VorCloudSaveController::Describe(engine::assets::TypeBuilder<VorCloudSaveController>&) {}

void VorCloudSaveController::Initialize() {
    CloudSaveController::Initialize();
    _cloudSaveInfo.reset();
    s_vorInstance = engine::Ref<VorCloudSaveController>(this);
    // The check captures no controller but looks it up on each call, and tests IsInitialized
    // first, so it answers false when there is none.
    VelmoraNet::Foundation::CoreApplicationPlugins::SetCloudSaveSyncedCheck(
        [] { return IsInitialized() && Instance()->IsSynced(); });
    // A download that a killed process had committed is finished before anything reads the slot.
    StagedSlot::Recover(SlotIndexDirectory(0), SlotFileNames(0));
}

void VorCloudSaveController::Update() {
    MainMenuSyncingController* holder = MainMenuSyncingController::Instance();
    // Polled on every update. HideSyncingUI clears IsSyncing, so the closing animation starts once
    // and is not restarted on each frame.
    if (holder && holder->IsSyncing && IsSynced()) HideSyncingUI();
}

// --- the slot's files ---

std::string VorCloudSaveController::SlotIndexDirectory(int) { return SaveLoadUtility::GetSaveGameDirectory(); }

std::vector<std::string> VorCloudSaveController::GetAllSlotFilePaths(int) {
    throw std::logic_error(
        "VorCloudSaveController GetAllSlotFilePaths not needed, therefore not implemented. See "
        "SaveLoadUtility.GetLocalFilesData instead.");
}

std::vector<std::string> VorCloudSaveController::SlotFileNames(int) const {
    return {SaveLoadUtility::kSaveFileName, SaveLoadUtility::kLogFileName, SaveLoadUtility::kGameDataFileName};
}

bool VorCloudSaveController::HasLocalData() const { return SaveLoadUtility::AnySaveExists(); }

// True while the conflict dialog is open, so the time a player takes to decide is not counted as a
// stalled sync.
bool VorCloudSaveController::WaitingForUserInput() const {
    MainMenuSyncingController* holder = MainMenuSyncingController::Instance();
    return holder && holder->SaveSlotConflictDialog && holder->SaveSlotConflictDialog->IsVisible();
}

void VorCloudSaveController::ClearLocalSyncedSlots() {
    if (!HasInternetAndLoggedToVelmConnect()) return;
    // Only a save whose cloud copy holds the same bytes leaves the device: a failed upload, or a
    // file too large to upload, would otherwise be lost.
    auto guid = SaveLoadUtility::GetSaveSlotGUID(0);
    auto local = SaveLoadUtility::GetAllFileChecksumsInSlot(0);
    // Guards against a failed read, a save without an id and an empty checksum list. The last
    // matters because an empty list would equal that of a cloud slot without files and let the
    // save be cleared.
    if (!guid || !*guid || !local || local->empty()) return;
    CloudSlotPtr slot = FindSlot(**guid);
    // IsSynced alone is not enough: resolving a conflict sets it as soon as the uploads are
    // started. The checksums show whether the cloud's record really matches the device.
    if (!slot || !slot->IsSynced || !CloudSaveTools::EqualsIgnoringOrder(*local, slot->GetChecksums())) {
        engine::Log::Warning("The local save is not synced with the cloud: it stays on the device.");
        return;
    }
    _isSaveCleared = true;
    GameData::ClearSavedGameData();
}

void VorCloudSaveController::UploadSlotData(int slotIndex) {
    auto guid = SaveLoadUtility::GetSaveSlotGUID(slotIndex);
    // The three tests cover a failed read, a save without an id and an empty id. The GUID names
    // the folder in the bucket, so without it there is nowhere to upload to.
    if (!guid || !*guid || (*guid)->empty()) {
        QorDebug::LogError(Text("Cannot find GUID for save file at index {0}", slotIndex));
        return;
    }
    // Each file is uploaded by its own routine, and this method returns before they finish; a
    // caller must not take its return as proof of an upload. The log and the game data are sent
    // only if they exist.
    StartCoroutine(CoroutineUploadFileToS3Bucket(SaveLoadUtility::GetFilePath(slotIndex), slotIndex, **guid));
    if (SaveLoadUtility::LogExists(slotIndex))
        StartCoroutine(CoroutineUploadFileToS3Bucket(SaveLoadUtility::GetLogFilePath(slotIndex), slotIndex, **guid));
    if (SaveLoadUtility::DataExists())
        StartCoroutine(CoroutineUploadFileToS3Bucket(GameData::GameDataPath(), slotIndex, **guid));
}

void VorCloudSaveController::UploadAllLocalFiles() {
    if (SaveLoadUtility::SaveExists(0)) UploadSlotData(0);
}

engine::Routine VorCloudSaveController::CoroutineManuallyDeleteCloudSlot(int slotIndex) {
    // Read inside the starting call: the caller deletes the save file right after it.
    auto guid = SaveLoadUtility::GetSaveSlotGUID(slotIndex);
    // A save without a GUID has no cloud folder to name, so there is nothing to delete.
    if (!guid || !*guid || (*guid)->empty()) co_return;
    co_await CloudSaveController::CoroutineManuallyDeleteCloudSlot(**guid);
}

// --- downloads ---

bool VorCloudSaveController::ValidateDownloadedFile(const std::string& tempFilePath, const std::string& fileName,
                                                    const std::string& slotGUID) {
    // The file's name decides the check, and the order matters: a name containing "Log" is
    // accepted unread, even with an extension. Of the other names with a dot, only those with the
    // game data extension are parsed. A name without a dot must read as a save.
    bool valid = true;
    if (fileName.find("Log") != std::string::npos) {
        valid = true;
    } else if (fileName.find('.') != std::string::npos) {
        if (fileName.find(DAT_fILE_EXT) != std::string::npos) {
            auto record = GameSerializer::getSaveGameDataFromFile(tempFilePath);
            // Both tests are needed: reading can succeed and still yield a null record, which is
            // no usable data.
            valid = record.ok() && record.value() != nullptr;
        }
    } else {
        auto save = GameSerializer::getSaveDataFromFile(tempFilePath);
        valid = save.ok() && save.value() != nullptr;
    }
    // After a false result the temporary file has been deleted, so the caller must not use its
    // path any more.
    if (!valid) DeleteInvalidFile(tempFilePath, fileName, slotGUID);
    return valid;
}

void VorCloudSaveController::DeleteInvalidFile(const std::string& tempFilePath, const std::string& fileName,
                                               const std::string& slotGUID) {
    engine::Log::Warning(Text("Removing invalid file from the cloud: {0}", slotGUID + "/" + fileName));
    // Started and not awaited: the cloud's copy may still exist when this returns, while the
    // temporary file is removed at once.
    StartCoroutine(CoroutineDeleteFileFromS3Bucket(slotGUID, fileName));
    std::error_code ec;
    fs::remove(tempFilePath, ec);
}

void VorCloudSaveController::AssignCloudSaveInfo(const std::string& tempFilePath) {
    auto info = SaveLoadUtility::GetSaveDataInfo(tempFilePath);
    // If the file cannot be read, the earlier _cloudSaveInfo is kept rather than cleared.
    if (info) _cloudSaveInfo = std::move(info).value();
}

// --- the indicator and the notice ---

void VorCloudSaveController::DisplaySyncingUI() {
    MainMenuSyncingController* holder = MainMenuSyncingController::Instance();
    if (!holder) return;
    // Set before the widgets are tested, so Update and HideSyncingUI follow the right state even
    // if the panel or its tween is missing.
    holder->IsSyncing = true;
    if (holder->PanelVelmConnectSyncing) holder->PanelVelmConnectSyncing->SetActive(true);
    if (holder->SyncingTween) QorTweenTools::ResetPlayForward(holder->SyncingTween.get());
}

void VorCloudSaveController::HideSyncingUI() {
    MainMenuSyncingController* holder = MainMenuSyncingController::Instance();
    if (!holder) return;
    holder->IsSyncing = false;
    // The panel is not deactivated here; only its animation is played backwards.
    if (holder->SyncingTween) QorTweenTools::ResetPlayReverse(holder->SyncingTween.get());
}

void VorCloudSaveController::DisplaySyncFailedUI() {
    // The indicator is hidden first, so that syncing and failure are not shown together.
    HideSyncingUI();
    MainMenuSyncingController* holder = MainMenuSyncingController::Instance();
    if (!holder) return;
    if (holder->PanelVelmConnectSyncFailed) holder->PanelVelmConnectSyncFailed->SetActive(true);
    if (holder->SyncingFailedTween) QorTweenTools::ResetPlayForward(holder->SyncingFailedTween.get());
    StartCoroutine(CoroutineHideSyncFailed());
}

engine::Routine VorCloudSaveController::CoroutineHideSyncFailed() {
    co_await engine::WaitForSecondsRealtime{kSyncFailedSeconds};
    // The holder is looked up again after the wait, because the main menu may have gone in the
    // meantime.
    MainMenuSyncingController* holder = MainMenuSyncingController::Instance();
    if (holder && holder->SyncingFailedTween) QorTweenTools::ResetPlayReverse(holder->SyncingFailedTween.get());
}

}  // namespace Qor::Vor::CloudSave
