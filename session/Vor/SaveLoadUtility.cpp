/*
 * Maps cloud save's view of a slot onto the game's files. The path getters are the single source
 * of locations for the checks, deletions and checksums here, and the binary save alone decides
 * whether the slot counts as taken. Reads that can fail return a Result, and the first error is
 * passed on unchanged to the caller.
 */
#include "session/Vor/SaveLoadUtility.h"

#include "cloudsave/CloudSave/CloudSaveTools.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Tools/IOUtility.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/Vor/GameData.h"

using Qor::Common::GameSerializer;
using Qor::Core::CloudSave::CloudSaveTools;

std::string SaveLoadUtility::GetFilePath(int, bool) { return GameSerializer::kFilePath(); }

// The backup path is the save path itself, so anything written there as a backup would replace the
// save.
std::string SaveLoadUtility::GetBackupFilePath(int) { return GetFilePath(); }

std::string SaveLoadUtility::GetSaveGameDirectory() { return QorTools::GetWorkingDirectory().string() + "/SavedGame"; }

std::string SaveLoadUtility::GetLogFilePath(int, bool) { return Qor::Common::MasterMessageCache::kFilePath(); }

std::string SaveLoadUtility::GetBackupLogFilePath(int) { return GetLogFilePath(); }

std::string SaveLoadUtility::GetGameDataFilePath() { return GameData::GameDataPath(); }

bool SaveLoadUtility::SaveExists(int, bool) { return GameSerializer::DoesSaveFileExist(); }

bool SaveLoadUtility::AnySaveExists() { return SaveExists(); }

bool SaveLoadUtility::LogExists(int, bool) { return IOUtility::FileExists(GetLogFilePath()); }

bool SaveLoadUtility::DataExists() { return IOUtility::FileExists(GetGameDataFilePath()); }

int SaveLoadUtility::GetFirstFreeSlotIndex() { return SaveExists() ? -1 : 0; }

// Does not ask SaveExists first, so a log or session record left without a binary save is removed
// too.
void SaveLoadUtility::DeleteSlot(int) {
    IOUtility::DeleteFile(GetFilePath());
    IOUtility::DeleteFile(GetGameDataFilePath());
    DeleteLogs();
}

void SaveLoadUtility::DeleteAll() { DeleteSlot(); }

void SaveLoadUtility::DeleteLogs(int) { IOUtility::DeleteFile(GetLogFilePath()); }

// Stops at the first failed read, so the caller gets all three values or an error, not a
// half-filled record. An absent id inside a successful read is not an error.
engine::Result<SaveLoadUtility::SerializedSaveDataInfo> SaveLoadUtility::GetSaveDataInfo(const std::string& filepath) {
    auto guid = GameSerializer::GetSaveGUID(filepath);
    if (!guid) return guid.error();
    auto timestamp = GameSerializer::GetSaveSlotTimestamp(filepath);
    if (!timestamp) return timestamp.error();
    auto name = GameSerializer::GetSaveScenarioName(filepath);
    if (!name) return name.error();
    return SerializedSaveDataInfo{*guid, *timestamp, *name};
}

engine::Result<std::map<int, SaveLoadUtility::SerializedSaveDataInfo>> SaveLoadUtility::GetAllSlotInfos() {
    std::map<int, SerializedSaveDataInfo> slots;
    // No save is a normal result, an empty map, and not an error.
    if (!SaveExists()) return slots;
    auto info = GetSaveDataInfo("");
    if (!info) return info.error();
    slots.emplace(0, std::move(info).value());
    return slots;
}

engine::Result<std::optional<std::string>> SaveLoadUtility::GetSaveSlotGUID(int, bool) {
    return GameSerializer::GetSaveGUID("");
}

engine::Result<std::vector<SaveLoadUtility::LocalFileData>> SaveLoadUtility::GetLocalFilesData(int) {
    std::vector<LocalFileData> files;
    // Without the binary save the list is empty, even if a log or session record is still on disk.
    if (!SaveExists()) return files;
    const std::pair<const char*, std::string> candidates[] = {
        {kSaveFileName, GetFilePath()}, {kLogFileName, GetLogFilePath()}, {kGameDataFileName, GetGameDataFilePath()}};
    // The array's order fixes the order of the result: with no log on disk, the list is the save
    // followed by "GameData.dat".
    for (const auto& [name, path] : candidates) {
        if (!IOUtility::FileExists(path)) continue;
        auto checksum = CloudSaveTools::GetFileChecksum(path);
        // One failed checksum discards the whole list, so a partial set is not mistaken for the
        // full slot.
        if (!checksum) return checksum.error();
        files.emplace_back(name, path, std::move(checksum).value());
    }
    return files;
}

// Built from GetLocalFilesData, so the checksums come in the same order and for the same files.
engine::Result<std::vector<std::string>> SaveLoadUtility::GetAllFileChecksumsInSlot(int slotIndex) {
    auto files = GetLocalFilesData(slotIndex);
    if (!files) return files.error();
    std::vector<std::string> checksums;
    for (const LocalFileData& file : *files) checksums.push_back(file.Checksum);
    return checksums;
}

engine::Result<void> SaveLoadUtility::UpgradeAllSaveFiles() {
    if (!SaveExists()) return {};
    auto guid = GameSerializer::GetSaveGUID("");
    if (!guid) return guid.error();
    // The result holds an optional: the test above asks whether the read worked, this one whether
    // the save has an id. A save that has one is left alone, so repeated runs do not replace it.
    if (*guid) return {};
    return GameSerializer::InjectGUID(std::string(GameSerializer::kDefaultSaveGUID));
}
