/*
 * Syncs save slots between local folders and an S3 bucket in coroutines spread over many frames. A
 * run waits for the AWS identity, lists the bucket into _cloudSlotsData, then downloads, uploads
 * or compares depending on which side holds data, and finally merges the records of uploaded
 * files. _currentRequests carries the pending work: an entry goes in before a call, its callback
 * takes it out, and both the sync routine and the watchdog read what is left. Reset raises
 * _resetGeneration, by which callbacks of an abandoned run know to drop their results.
 */
#include "cloudsave/CloudSave/CloudSaveController.h"

#include <nlohmann/json.hpp>

#include "cloudsave/CloudSave/CloudSaveTools.h"
#include "cloudsave/CloudSave/StagedSlot.h"
#include "engine/core/Application.h"
#include "cloudsave/CloudSave/detail/Text.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/account/AWS/AWSConfiguration.h"
#include "services/account/Network/OAuthGate.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"

namespace Qor::Core::CloudSave {

namespace fs = std::filesystem;
using Foundation = VelmoraNet::Foundation::CoreApplication;
using VelmoraNet::AWS::AWSConfiguration;
using VelmoraNet::UserInterface::CommunityHubLauncher;

namespace {

// Null without a services root, which the connection queries below treat as being offline.
VelmoraNet::UserInterface::CommunityHub* Hub() {
    return Foundation::HasInstance() ? CommunityHubLauncher::RootCommunityHub() : nullptr;
}

// Empty parts are kept so that the number of parts shows the shape of the key: "a//f" gives "a",
// "" and "f", which GetFilesOnS3Bucket can refuse for its empty slot name. A key without a slash
// comes back as one part.
std::vector<std::string> SplitKeepingEmpty(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = key.find('/'); at != std::string::npos; at = key.find('/', from)) {
        parts.push_back(key.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(key.substr(from));
    return parts;
}

}  // namespace

std::string CloudSaveController::DeletedGUIDsOnCloud::ToJson() const {
    return nlohmann::json{{"GUIDs", GUIDs}}.dump();
}

// --- static queries ---

bool CloudSaveController::RootHasInternetAndLoggedIn() {
    auto* hub = Hub();
    return hub && hub->IsNetworkReachable() && hub->HasPrivateScopeToken();
}

bool CloudSaveController::HasInternetConnection() {
    auto* hub = Hub();
    return hub && hub->IsNetworkReachable();
}

// The token is asked of the gate and not of the hub. A missing hub also counts as no internet
// here, because HasInternetConnection is false without one.
bool CloudSaveController::LoggedToVelmConnectButNoInternet() {
    if (!Foundation::HasInstance()) return false;
    auto* gate = dynamic_cast<VelmoraNet::Network::OAuthGate*>(Foundation::Instance()->tokenGate());
    return !HasInternetConnection() && gate && gate->HasPrivateToken();
}

AWSConfiguration* CloudSaveController::AWSConfig() {
    return Foundation::HasInstance() ? dynamic_cast<AWSConfiguration*>(Foundation::Instance()->awsConfiguration())
                                     : nullptr;
}

// A partly filled configuration counts as not ready. The identity wait polls this every frame
// until all the values and the S3 client are there.
bool CloudSaveController::IsAWSInitializedAndIdentified() {
    const AWSConfiguration* aws = AWSConfig();
    return aws && !aws->IdentityId().empty() && !aws->CognitoToken().empty() && !aws->IdentityPoolId().empty() &&
           !aws->S3BucketName().empty() && !aws->S3BucketRegionName().empty() && aws->IsS3ClientInitialized();
}

// --- state ---

void CloudSaveController::Initialize() {
    _cloudSlotsData.clear();
    _temporaryDataToAdd.clear();
    _currentRequests.clear();
    _isSyncing = false;
    _deletedGUIDsFileExists = false;
    _temporaryDirectory = engine::Application::persistentDataPath().string();
}

std::string CloudSaveController::AWSIdentityId() const {
    const AWSConfiguration* aws = AWSConfig();
    return aws ? aws->IdentityId() : std::string();
}

// False also when syncing is not possible at the moment or no listed slot has this index, so false
// does not prove that the slot differs from the cloud.
bool CloudSaveController::IsSlotSynced(int slotIndex) const {
    if (!CanSyncFiles()) return false;
    for (const CloudSlotPtr& slot : _cloudSlotsData)
        if (slot->LocalSlotIndex == slotIndex) return slot->IsSynced;
    return false;
}

// Raising the generation is what cuts off calls still under way: a callback that captured 4 finds
// 5 and leaves the new state alone. Running coroutines are not stopped here, so the failure paths
// call StopAllCoroutines as well.
void CloudSaveController::Reset() {
    _cloudSlotsData.clear();
    _temporaryDataToAdd.clear();
    _currentRequests.clear();
    _deletedGUIDsOnCloud.GUIDs.clear();
    _isSyncing = false;
    _deletedGUIDsFileExists = false;
    ++_resetGeneration;
}

// Entries are unique, so a single RemoveRequest clears one however often it was added. Removing an
// absent entry does nothing.
void CloudSaveController::AddRequest(const std::string& entry) {
    if (std::find(_currentRequests.begin(), _currentRequests.end(), entry) == _currentRequests.end())
        _currentRequests.push_back(entry);
}

void CloudSaveController::RemoveRequest(const std::string& entry) {
    auto it = std::find(_currentRequests.begin(), _currentRequests.end(), entry);
    if (it != _currentRequests.end()) _currentRequests.erase(it);
}

// Matches anywhere in the entry, so the bare prefix "download/" finds "download/g1/a.dat" and
// answers whether any download is pending.
bool CloudSaveController::HasRequestContaining(const std::string& fragment) const {
    return std::any_of(_currentRequests.begin(), _currentRequests.end(),
                       [&](const std::string& r) { return r.find(fragment) != std::string::npos; });
}

CloudSlotPtr CloudSaveController::FindSlot(const std::string& guid) const {
    for (const CloudSlotPtr& slot : _cloudSlotsData)
        if (slot->SlotGUID == guid) return slot;
    return nullptr;
}

// Completion says nothing about success. Callers judge that by what the callback left behind, such
// as a removed entry or an outcome flag. A null task returns at once.
engine::Routine CloudSaveController::WaitFor(std::shared_ptr<VelmoraNet::AWS::AWSTask> task) {
    while (task && !task->IsCompleted()) co_await engine::NextFrame{};
}

// --- the identity ---

engine::Routine CloudSaveController::CoroutineWaitForAWSInitialization() {
    co_await engine::NextFrame{};
    if (IsAWSInitializedAndIdentified()) co_return;
    // Real time: the wait is for a server, whatever the game's time scale.
    float waited = 0.0f;
    // Ends on success or on timeout without telling which, so callers follow it with
    // AWSReadyOrLog. The limit is tested before each frame, so the wait can overrun it by about
    // one frame.
    while (!IsAWSInitializedAndIdentified() && waited <= AWS_TIME_OUT) {
        co_await engine::NextFrame{};
        waited += engine::Time::unscaledDeltaTime();
    }
    engine::Log::Info(detail::Text("Waited {0} seconds for AWS initialization", waited));
}

bool CloudSaveController::AWSReadyOrLog() const {
    if (IsAWSInitializedAndIdentified()) return true;
    engine::Log::Error(detail::Text("AWS initialization timed out after {0} seconds.", AWS_TIME_OUT));
    return false;
}

// --- full sync ---

void CloudSaveController::SyncLocalAndCloud() {
    if (!HasInternetAndLoggedToVelmConnect()) {
        engine::Log::Info("Not logged in to VelmConnect or no internet connection, can't Sync Cloud game files.");
        return;
    }
    if (_isSyncing) {
        engine::Log::Info("VelmConnect is already syncing.");
        return;
    }
    StartCoroutine(CoroutineSyncLocalAndCloud());
}

engine::Routine CloudSaveController::CoroutineSyncLocalAndCloud() {
    // 1-2.
    _isSyncing = true;
    DisplaySyncingUI();
    // The watchdog starts only after this wait, which has its own limit, so a slow identity does
    // not use up the sync's time.
    co_await CoroutineWaitForAWSInitialization();
    if (!AWSReadyOrLog()) {
        _isSyncing = false;
        co_return;
    }
    // 3-5.
    StartCoroutine(CoroutineSyncTimedOut());
    co_await CoroutineListFilesOnS3Bucket();
    // The listing callback removes this entry. If it is still here, no listing arrived, and going
    // on would take an unknown bucket for an empty one.
    if (HasRequestContaining(CloudSaveConstants::CLOUD_REQUEST_LIST)) {
        engine::Log::Error("An error occured when listing the files on the server, its not safe to sync. Sync stopped.");
        Reset();
        // This also ends the watchdog started above, which could otherwise report the same failure
        // a second time.
        StopAllCoroutines();
        DisplaySyncFailedUI();
        co_return;
    }
    // 6.
    if (_deletedGUIDsFileExists) co_await CoroutineDownloadDeletedGUIDsFileFromS3Bucket();
    // 7-11.
    const bool hasLocal = HasLocalData();
    const bool hasCloud = HasCloudData();
    _temporaryDataToAdd.clear();
    if (!hasLocal && !hasCloud) {
        _isSyncing = false;
        co_return;
    }
    if (hasCloud && !hasLocal) {
        co_await CoroutineDownloadAllCloudFiles(FirstSlotIndex());
    } else if (hasLocal && !hasCloud) {
        // Not awaited: the loop on upload entries below does the waiting. The entries must
        // therefore be in _currentRequests when this returns, or that loop ends at once.
        UploadAllLocalFiles();
    } else {
        co_await CoroutineCompareCloudAndLocal();
    }
    // 12. Each upload records its file in its callback, which also removes its entry: once no
    // upload is pending, every completed upload is recorded.
    while (HasRequestContaining(CloudSaveConstants::CLOUD_REQUEST_UPLOAD)) co_await engine::NextFrame{};
    // 13.
    // A slot already listed takes the uploaded files' records in place of its own.
    for (const CloudSlotPtr& record : _temporaryDataToAdd) {
        record->IsSynced = true;
        CloudSlotPtr existing = FindSlot(record->SlotGUID);
        if (!existing) {
            _cloudSlotsData.push_back(record);
            continue;
        }
        // Merging into the listed slot keeps one object per GUID. FindSlot returns the first
        // match, so a second object with the same GUID would never be found.
        existing->MergeFiles(*record);
        existing->IsSynced = true;
        existing->LocalSlotIndex = record->LocalSlotIndex;
    }
    _temporaryDataToAdd.clear();
    _isSyncing = false;
    _hasFileSynced = true;
}

engine::Routine CloudSaveController::CoroutineListFilesOnS3Bucket() {
    // Added before the configuration is checked, so that a missing configuration leaves the entry
    // in place and the caller sees a failed listing.
    AddRequest(CloudSaveConstants::CLOUD_REQUEST_LIST);
    AWSConfiguration* aws = AWSConfig();
    if (!aws) co_return;
    co_await WaitFor(aws->ListObjectsFromS3Async(
        [self = Self(), generation = _resetGeneration](std::vector<engine::cloud::ObjectSummary> objects) {
            // The controller may be gone or reset by the time the answer comes. A late listing
            // must not replace the slots of a newer run.
            if (!self || self->_resetGeneration != generation) return;
            std::vector<std::string> keys, eTags;
            for (const auto& o : objects) {
                keys.push_back(o.key);
                eTags.push_back(o.eTag);
            }
            self->GetFilesOnS3Bucket(keys, eTags);
        }));
}

// Rebuilds the slot list from scratch. Both vectors must have the same length, as eTags[i] belongs
// to keys[i]. The first part of a key is not examined: "x/g1/a.dat" files a.dat under slot g1. A
// key of any other shape is logged and skipped, and the rest are still read.
void CloudSaveController::GetFilesOnS3Bucket(const std::vector<std::string>& keys, const std::vector<std::string>& eTags) {
    RemoveRequest(CloudSaveConstants::CLOUD_REQUEST_LIST);
    _cloudSlotsData.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::vector<std::string> parts = SplitKeepingEmpty(keys[i]);
        // A file name becomes a local file name: one that could leave the slot folder is refused.
        if (parts.size() == 3 && !parts[1].empty() && CloudSaveTools::IsSafeFileName(parts[2])) {
            std::string eTag = eTags[i];
            // S3 delivers ETags wrapped in double quotes, and only the bare value is stored.
            std::erase(eTag, '"');
            CloudSaveTools::AddCloudSlotData(_cloudSlotsData, parts[1], parts[2], eTag, -2);
        } else if (parts.size() == 2 && parts[1] == CloudSaveConstants::CLOUD_DELETED_GUIDS) {
            _deletedGUIDsFileExists = false;
        } else {
            engine::Log::Error("Something went wrong while getting information from file with key: " + keys[i]);
        }
    }
}

engine::Routine CloudSaveController::CoroutineDownloadAllCloudFiles(int slotIndex) {
    // A copy, because a reset or a new listing can clear _cloudSlotsData while a download is
    // awaited. Slots take consecutive indices in list order: from 3, two slots go to 3 and 4.
    const CloudSlotList slots = _cloudSlotsData;
    int index = slotIndex;
    for (const CloudSlotPtr& slot : slots) co_await CoroutineDownloadSlotFromS3Bucket(slot, index++);
}

engine::Routine CloudSaveController::CoroutineDownloadSlotFromS3Bucket(CloudSlotPtr slot, int slotIndex) {
    // Every file arrives and is checked in a staging folder before the slot changes: the slot
    // ends as it was or as the cloud's, never a mix.
    auto staged = std::make_shared<StagedSlot>(SlotIndexDirectory(slotIndex), SlotFileNames(slotIndex));
    bool complete = true;
    if (auto begun = staged->Begin(); !begun) {
        engine::Log::Error(begun.error().message);
        complete = false;
    }
    // After a failed Begin the list is empty, so the loop is skipped and control falls through to
    // Discard.
    const std::vector<CloudFileData> files = complete ? slot->FilesData : std::vector<CloudFileData>{};
    for (const CloudFileData& file : files) {
        // The callback rebuilds this same text to remove the entry. If the two forms ever
        // differed, the entry would stay and the watchdog would see no progress.
        const std::string path = slot->SlotGUID + "/" + file.FileName;
        AddRequest(CloudSaveConstants::CLOUD_REQUEST_DOWNLOAD + path);
        AWSConfiguration* aws = AWSConfig();
        if (!aws) {
            complete = false;
            break;
        }
        // Shared with the callback: this routine may be stopped before the call ends.
        struct Outcome {
            bool arrived = false, accepted = false;
        };
        auto outcome = std::make_shared<Outcome>();
        co_await WaitFor(aws->DownloadObjectFromS3Async(
            path, [self = Self(), generation = _resetGeneration, outcome, staged, guid = slot->SlotGUID,
                   name = file.FileName](std::string temp) {
                outcome->arrived = true;
                if (!self || self->_resetGeneration != generation) {
                    // Nobody else will pick up the temporary file of an abandoned run, so it is
                    // deleted here. A failure to delete it is ignored.
                    std::error_code ignored;
                    fs::remove(temp, ignored);
                    return;
                }
                self->RemoveRequest(CloudSaveConstants::CLOUD_REQUEST_DOWNLOAD + guid + "/" + name);
                if (!self->ValidateDownloadedFile(temp, name, guid)) return;
                if (auto moved = staged->Stage(temp, name); !moved) {
                    engine::Log::Error(moved.error().message);
                    return;
                }
                outcome->accepted = true;
            }));
        // A file that arrived but was refused rules out the commit, yet the loop still fetches the
        // remaining files. A call that ended without its callback stops the loop.
        if (!outcome->arrived || !outcome->accepted) complete = false;
        if (!outcome->arrived) break;  // its entry stays: the watchdog ends the sync
    }
    if (complete) {
        if (auto committed = staged->Commit(); !committed) {
            engine::Log::Error(committed.error().message);
            complete = false;
        }
    } else {
        staged->Discard();
    }
    slot->IsSynced = true;
    slot->LocalSlotIndex = slotIndex;
    // Holds the result of the latest slot only, so it has to be read before another slot download
    // overwrites it.
    _lastDownloadComplete = complete;
}

void CloudSaveController::SaveDownloadedFile(const std::string& tempFilePath, const std::string& fileName,
                                             const std::string& slotGUID, int slotIndex) {
    // One file at a time, for callers outside the slot download; replaces a file of that name.
    RemoveRequest(CloudSaveConstants::CLOUD_REQUEST_DOWNLOAD + slotGUID + "/" + fileName);
    // The entry is already gone at this point, so a refused file does not count as pending.
    if (!ValidateDownloadedFile(tempFilePath, fileName, slotGUID)) return;
    std::error_code ec;
    const fs::path dir = SlotIndexDirectory(slotIndex);
    fs::create_directories(dir, ec);
    // The folder's creation needs no check of its own: without the folder this rename fails and
    // `ec` holds that error. A rename cannot cross file systems, so the temporary file must be on
    // the same one as the slot folder.
    fs::rename(tempFilePath, dir / fileName, ec);
    if (ec) engine::Log::Error("Unable to move " + tempFilePath + " to " + (dir / fileName).string() + ": " + ec.message());
}

// --- the watchdog ---

engine::Routine CloudSaveController::CoroutineSyncTimedOut() {
    // Two limits run side by side, checked about once a second: `idle` counts checks in a row
    // without progress, `countdown` the whole run. With SYNCING_TIME_OUT at 3, three unchanged
    // checks in a row end the sync, while a change after the second starts the count again.
    std::vector<std::string> snapshot = CloudSaveTools::DeepClone(_currentRequests);
    int idle = 0;
    int countdown = SYNCING_TOTAL_TIME_OUT;
    while (!IsSynced()) {
        co_await engine::WaitForSecondsRealtime{1.0f};
        const bool waiting = WaitingForUserInput();
        if (!waiting) --countdown;
        // Progress means that the set of entries changed. One long transfer that leaves the list
        // as it was counts as idle. While the player is being asked something, `idle` stays at
        // zero and the countdown stands still.
        if (waiting || !CloudSaveTools::EqualsIgnoringOrder(_currentRequests, snapshot)) {
            idle = 0;
            snapshot = CloudSaveTools::DeepClone(_currentRequests);
        } else {
            ++idle;
        }
        if (idle >= SYNCING_TIME_OUT || countdown <= 0) {
            engine::Log::Error("Timed out during VelmConnect syncing or saving process!");
            // Reset comes first so that late callbacks are already cut off when the sync routine
            // is stopped. StopAllCoroutines covers this routine too, hence the return right after
            // the failure is shown.
            Reset();
            StopAllCoroutines();
            DisplaySyncFailedUI();
            co_return;
        }
    }
}

}  // namespace Qor::Core::CloudSave
