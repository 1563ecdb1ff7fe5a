// The slot sync after a save, the single-file upload, the cloud delete of a slot and its files,
// and the deleted-slots list.

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cloudsave/CloudSave/CloudSaveController.h"
#include "cloudsave/CloudSave/CloudSaveTools.h"
#include "cloudsave/CloudSave/detail/Text.h"
#include "engine/core/Log.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Random.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "services/account/AWS/AWSConfiguration.h"
#include "session/Vor/SaveLoadUtility.h"

namespace Qor::Core::CloudSave {

namespace fs = std::filesystem;
using Qor::Common::GameSerializer;
using VelmoraNet::AWS::AWSConfiguration;

namespace {

const std::vector<std::pair<std::string, std::string>> kUploadMetadata{{"x-amz-meta-title", ""}};

}  // namespace

// --- slot sync ---

engine::Routine CloudSaveController::CoroutineSyncCloudSlot(int slotIndex, std::string slotGUID) {
    // The sync runs as a coroutine of its own and sets _isSyncing before its first pause, so the
    // loop below finds the flag set. The wait follows the flag and not that coroutine, so it ends
    // whoever clears the flag.
    StartCoroutine(CoroutineSyncCloudSlotImpl(slotIndex, std::move(slotGUID)));
    while (_isSyncing) co_await engine::NextFrame{};
}

// Compares the slot's local files with the cloud record by checksum, uploads those that differ one
// after another, then folds the records of the completed uploads into the cloud record.
engine::Routine CloudSaveController::CoroutineSyncCloudSlotImpl(int slotIndex, std::string slotGUID) {
    // 1-2.
    _isSyncing = true;
    co_await CoroutineWaitForAWSInitialization();
    if (!AWSReadyOrLog()) {
        _isSyncing = false;
        co_return;
    }
    // Started only once the identity is ready, so the wait for it does not use up the watchdog's
    // time.
    StartCoroutine(CoroutineSyncTimedOut());
    engine::Log::Info(detail::Text("Syncing save slot {0}", slotIndex));

    // 3-4. Against the records of the last listing and of the uploads since.
    _temporaryDataToAdd.clear();
    // Null when the cloud has no record of this slot yet; every local file then counts as changed.
    CloudSlotPtr cloudSlot = FindSlot(slotGUID);
    // A failed read is logged and treated as an empty list, so nothing is uploaded.
    auto files = SaveLoadUtility::GetLocalFilesData(slotIndex);
    if (!files) engine::Log::Error(files.error().message);
    const std::vector<SaveLoadUtility::LocalFileData> local =
        files ? std::move(files).value() : std::vector<SaveLoadUtility::LocalFileData>{};
    for (const SaveLoadUtility::LocalFileData& file : local) {
        // A file the record lacks is uploaded just like one whose checksum differs. Only local
        // files are visited, so nothing is removed from the cloud here.
        const CloudFileData* known = cloudSlot ? cloudSlot->FindFile(file.FileName) : nullptr;
        if (known && known->CheckSum == file.Checksum) continue;
        co_await CoroutineUploadFileToS3Bucket(file.FilePath, slotIndex, slotGUID);
    }
    // 5. Only uploads that completed left a record.
    for (const CloudSlotPtr& record : _temporaryDataToAdd) {
        // The list can hold records of other slots. If the slot had no cloud record, the first
        // match becomes that record and later matches are merged into it.
        if (record->SlotGUID != slotGUID) continue;
        if (!cloudSlot) {
            _cloudSlotsData.push_back(record);
            cloudSlot = record;
            continue;
        }
        cloudSlot->MergeFiles(*record);
    }
    // 6.
    if (cloudSlot) cloudSlot->IsSynced = true;
    // Releases the loop in CoroutineSyncCloudSlot. A failed upload has left its request entry, so
    // IsSynced() stays false until that entry is removed.
    _isSyncing = false;
}

// Each check that rejects the file returns before the request entry is added, so a skipped file
// leaves neither an entry nor a record.
engine::Routine CloudSaveController::CoroutineUploadFileToS3Bucket(std::string filePath, int slotIndex,
                                                                   std::string saveFileGUID) {
    // Everything up to the start of the call runs inside the starting call, so a caller that
    // starts uploads without waiting finds their entries at once.
    std::error_code ec;
    // The error-code form does not throw, so a file that has vanished since the listing is logged
    // and skipped.
    const auto size = fs::file_size(filePath, ec);
    if (ec) {
        engine::Log::Error("Unable to read the size of '" + filePath + "': " + ec.message());
        co_return;
    }
    // The limit itself is allowed: 1000000 bytes are uploaded, 1000001 are not.
    if (size > static_cast<std::uintmax_t>(MAX_SAVE_FILE_SIZE)) {
        engine::Log::Warning(
            detail::Text("File at path '{0}' exceed the maximum size limit and won't be uploaded.", filePath));
        co_return;
    }
    if (CloudSaveTools::IsFileBinary(filePath, 1)) {
        bool passes = GameSerializer::CheckBinarySaveData();
        // The search covers the whole path, so a folder name containing GameData brings in the
        // second check too.
        if (passes && filePath.find("GameData") != std::string::npos) passes = GameSerializer::CheckBinaryGameData();
        if (!passes) {
            engine::Log::Error(detail::Text("File at path '{0}' is a unknown binary file and won't be uploaded.", filePath));
            co_return;
        }
    }
    // Slashes are unified first so that the search below finds the last separator. For
    // saves/1/a.dat and GUID G the cloud path is G/a.dat. Without any slash, npos + 1 wraps to 0
    // and the whole string is the name.
    const std::string source = *CloudSaveTools::ForceForwardSlashes(filePath);
    const std::string fileName = source.substr(source.rfind('/') + 1);
    const std::string cloudPath = saveFileGUID + "/" + fileName;
    // The record holds the bytes that were sent: the checksum is taken before the call.
    auto checksum = CloudSaveTools::GetFileChecksum(filePath);
    if (!checksum) {
        engine::Log::Error(checksum.error().message);
        co_return;
    }
    engine::Log::Info(detail::Text("Uploading save index {0}, path:{1}", slotIndex, source));
    AWSConfiguration* aws = AWSConfig();
    if (!aws) co_return;
    // Added before the call starts, so the callback always finds it. The callback rebuilds the
    // same text from the cloud path, and the two must match for the entry to be removed.
    AddRequest(CloudSaveConstants::CLOUD_REQUEST_UPLOAD + cloudPath);
    co_await WaitFor(aws->UploadObjectToS3Async(
        source, cloudPath,
        [self = Self(), generation = _resetGeneration, cloudPath, saveFileGUID, fileName, sum = *checksum, slotIndex] {
            // Drops a late answer: if the upload began at generation 3 and a reset has made it 4,
            // the record and request lists no longer belong to it.
            if (!self || self->_resetGeneration != generation) return;
            // Recorded only once the upload has completed: a failed one leaves its entry and no record.
            CloudSaveTools::AddCloudSlotData(self->_temporaryDataToAdd, saveFileGUID, fileName, sum, slotIndex);
            self->UploadComplete(cloudPath);
        },
        kUploadMetadata));
}

void CloudSaveController::UploadComplete(const std::string& uploadedPath) {
    RemoveRequest(CloudSaveConstants::CLOUD_REQUEST_UPLOAD + uploadedPath);
}

void CloudSaveController::DeletionComplete(const std::string& fileDeleted) {
    RemoveRequest(CloudSaveConstants::CLOUD_REQUEST_DELETE + fileDeleted);
}

// --- cloud delete ---

void CloudSaveController::ManuallyDeleteCloudSlot(int slotIndex) {
    if (!HasInternetAndLoggedToVelmConnect()) {
        engine::Log::Info("Not logged in to VelmConnect or no internet connection, can't delete cloud slot data.");
        return;
    }
    // The int argument selects the game's overload, not the GUID one below.
    StartCoroutine(CoroutineManuallyDeleteCloudSlot(slotIndex));
}

// Deletes the slot's files one by one, and only when all are gone drops the record, adds the GUID
// to the deleted-slots list and uploads that list.
engine::Routine CloudSaveController::CoroutineManuallyDeleteCloudSlot(std::string guid) {
    // A reset (sign-out) cancels the delete wherever it is: the cloud copy is kept.
    const int generation = _resetGeneration;
    // Tested after each wait, since a reset can happen during any of them. A cancelled delete
    // returns without writing _isSyncing, so it cannot clear the flag of a sync begun after the
    // reset.
    auto cancelled = [this, generation] { return _resetGeneration != generation; };
    _isSyncing = true;
    DisplaySyncingUI();
    co_await CoroutineWaitForAWSInitialization();
    if (cancelled()) co_return;
    if (!AWSReadyOrLog()) {
        _isSyncing = false;
        co_return;
    }
    CloudSlotPtr slot = guid.empty() ? nullptr : FindSlot(guid);
    if (!slot) {
        _isSyncing = false;
        co_return;
    }
    // A copy, because the slot's record may change while the loop is paused.
    const std::vector<CloudFileData> files = slot->FilesData;
    for (const CloudFileData& file : files) {
        auto deleted = std::make_shared<bool>(false);
        co_await CoroutineDeleteFileFromS3Bucket(guid, file.FileName, deleted);
        // Must come before the test of the flag: after a reset the callback leaves it false, and
        // the cancelled delete would be reported as a failure.
        if (cancelled()) co_return;
        // Stops at the first failure: if the second of three files fails, the third is not tried.
        if (!*deleted) {
            // The slot is still on the cloud: it stays listed, and is not named as deleted.
            engine::Log::Error(detail::Text("Unable to delete {0}/{1} from the cloud: the slot is kept", guid, file.FileName));
            // A failed delete never calls back, so its entry is removed by hand; otherwise
            // IsSynced() would stay false.
            DeletionComplete(guid + "/" + file.FileName);
            _isSyncing = false;
            DisplaySyncFailedUI();
            co_return;
        }
    }
    // Reached only with every file deleted. The search below keeps a GUID from being listed twice.
    std::erase(_cloudSlotsData, slot);
    if (std::find(_deletedGUIDsOnCloud.GUIDs.begin(), _deletedGUIDsOnCloud.GUIDs.end(), guid) ==
        _deletedGUIDsOnCloud.GUIDs.end())
        _deletedGUIDsOnCloud.GUIDs.push_back(guid);
    co_await CoroutineUploadDeletedGUIDsFileToS3Bucket();
    if (cancelled()) co_return;
    _isSyncing = false;
}

// Reports through the shared flag, which the callback sets. It stays false on failure, without a
// cloud identity and after a reset; the entry then remains for the caller to deal with.
engine::Routine CloudSaveController::CoroutineDeleteFileFromS3Bucket(std::string saveGUID, std::string fileName,
                                                                    std::shared_ptr<bool> deleted) {
    const std::string path = saveGUID + "/" + fileName;
    AddRequest(CloudSaveConstants::CLOUD_REQUEST_DELETE + path);
    AWSConfiguration* aws = AWSConfig();
    if (!aws) co_return;
    // The task calls back on success only; a failure has been logged by the services.
    co_await WaitFor(aws->DeleteObjectFromS3Async(path, [self = Self(), generation = _resetGeneration, path, deleted] {
        if (!self || self->_resetGeneration != generation) return;
        *deleted = true;
        self->DeletionComplete(path);
    }));
    if (*deleted) engine::Log::Info(detail::Text("Deleted {0}/{1} from the cloud", saveGUID, fileName));
}

// Unlike the manual delete, this goes on to the next file after a failure and reports nothing; the
// failed file's entry stays pending.
engine::Routine CloudSaveController::CoroutineDeleteSlotFromS3Bucket(CloudSlotPtr slot) {
    const std::vector<CloudFileData> files = slot->FilesData;
    for (const CloudFileData& file : files) {
        const std::string path = slot->SlotGUID + "/" + file.FileName;
        AddRequest(CloudSaveConstants::CLOUD_REQUEST_DELETE + path);
        AWSConfiguration* aws = AWSConfig();
        if (!aws) co_return;
        co_await WaitFor(aws->DeleteObjectFromS3Async(path, [self = Self(), generation = _resetGeneration, path] {
            if (self && self->_resetGeneration == generation) self->DeletionComplete(path);
        }));
    }
}

// Does nothing for an empty or unknown GUID. It does not add the GUID to the deleted-slots list.
engine::Routine CloudSaveController::CoroutineDeleteCloudSlotFolder(std::string guid) {
    co_await CoroutineWaitForAWSInitialization();
    if (!AWSReadyOrLog() || guid.empty()) co_return;
    if (CloudSlotPtr slot = FindSlot(guid)) {
        co_await CoroutineDeleteSlotFromS3Bucket(slot);
        std::erase(_cloudSlotsData, slot);
    }
}

// --- the deleted-slots list ---

engine::Routine CloudSaveController::CoroutineUploadDeletedGUIDsFileToS3Bucket() {
    // 16 random bytes give a name of 32 hex digits, so two uploads of the list do not share a
    // temporary file.
    std::array<std::uint8_t, 16> random{};
    if (auto filled = engine::crypto::FillRandom(random); !filled) {
        engine::Log::Error("No random file name for the deleted-slots list: " + filled.error());
        co_return;
    }
    const fs::path file = fs::path(_temporaryDirectory) / engine::crypto::ToHex(random);
    std::error_code ec;
    fs::remove(file, ec);
    {
        // The enclosing block closes the stream, which writes out its buffer before the upload
        // reads the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << _deletedGUIDsOnCloud.ToJson();
        if (!out) {
            engine::Log::Error("Unable to write the deleted-slots list to " + file.string());
            co_return;
        }
    }
    AddRequest(std::string(CloudSaveConstants::CLOUD_REQUEST_UPLOAD) + CloudSaveConstants::CLOUD_DELETED_GUIDS);
    if (AWSConfiguration* aws = AWSConfig()) {
        co_await WaitFor(aws->UploadObjectToS3Async(
            *CloudSaveTools::ForceForwardSlashes(file.string()), CloudSaveConstants::CLOUD_DELETED_GUIDS,
            [self = Self(), generation = _resetGeneration] {
                if (self && self->_resetGeneration == generation) self->UploadComplete(CloudSaveConstants::CLOUD_DELETED_GUIDS);
            },
            kUploadMetadata));
    }
    _deletedGUIDsFileExists = false;
    // Only after the wait, as the upload reads from this file. It also runs when there was no
    // cloud identity and nothing was sent.
    fs::remove(file, ec);
}

engine::Routine CloudSaveController::CoroutineDownloadDeletedGUIDsFileFromS3Bucket() {
    // Emptied before the request, so the list stays empty if the download fails or the object does
    // not exist.
    _deletedGUIDsOnCloud.GUIDs.clear();
    const std::string entry = std::string(CloudSaveConstants::CLOUD_REQUEST_DOWNLOAD) + CloudSaveConstants::CLOUD_DELETED_GUIDS;
    AddRequest(entry);
    AWSConfiguration* aws = AWSConfig();
    if (!aws) co_return;
    co_await WaitFor(aws->DownloadObjectFromS3Async(
        CloudSaveConstants::CLOUD_DELETED_GUIDS, [self = Self(), generation = _resetGeneration, entry](std::string path) {
            if (!self || self->_resetGeneration != generation) return;
            // An empty path means the cloud has no such object. That is a normal answer, so the
            // request entry is still removed below.
            if (path.empty()) {
                engine::Log::Warning("Deleted GUIDs file not found on cloud!");
            } else {
                std::ifstream in(path);
                // With exceptions turned off, malformed text gives a discarded value that fails
                // the object test, and the list stays empty. Entries that are not strings are
                // skipped: ["a", 5, "b"] yields a and b.
                auto parsed = nlohmann::json::parse(in, nullptr, false);
                if (parsed.is_object() && parsed.contains("GUIDs") && parsed["GUIDs"].is_array())
                    for (const auto& g : parsed["GUIDs"])
                        if (g.is_string()) self->_deletedGUIDsOnCloud.GUIDs.push_back(g.get<std::string>());
                std::error_code ec;
                fs::remove(path, ec);
            }
            self->RemoveRequest(entry);
        }));
}

}  // namespace Qor::Core::CloudSave
