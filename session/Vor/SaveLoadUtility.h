#pragma once
// SaveLoadUtility: the game's one local save slot as cloud save sees it: the binary save, the
// session record "GameData.dat" and the message log, with their paths, existence, deletion, the
// slot's identity and timestamp, and the files' checksums under their cloud names. The game has
// one slot, index 0: every slot-index and backup argument is accepted and ignored. Main thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "session/Vor/GameDataModel.h"

class SaveLoadUtility {
public:
    static constexpr int kEditorSaveIndex = 1;
    static constexpr int kMaxSaveIndex = 1;

    /// The identity of the local save for cloud save.
    struct SerializedSaveDataInfo {
        std::optional<std::string> SlotGUID;
        std::int64_t Timestamp = 0;  ///< local time of the save, .NET ticks
        std::optional<std::string> ScenarioName;
    };

    /// One local file of the slot; FileName is its name in the cloud.
    struct LocalFileData {
        LocalFileData(std::string fn, std::string fp, std::string cs)
            : FileName(std::move(fn)), FilePath(std::move(fp)), Checksum(std::move(cs)) {}
        std::string FileName;
        std::string FilePath;
        std::string Checksum;
    };

    /// A copy of a session record with the same members (nothing in the game uses it).
    struct SerializedGameDataModel : GameDataModel {
        SerializedGameDataModel() = default;
        explicit SerializedGameDataModel(const GameDataModel& model) : GameDataModel(model) {}
        GameDataModel GetGameDataModel() const { return *this; }
    };

    // The cloud names of the slot's files.
    static constexpr const char* kSaveFileName = "Vor_SaveGame";
    static constexpr const char* kLogFileName = "Log";
    static constexpr const char* kGameDataFileName = "GameData.dat";

    /// The binary save.
    static std::string GetFilePath(int index = 0, bool isBackupFile = false);
    static std::string GetBackupFilePath(int index = 0);
    /// Working directory + "/SavedGame".
    static std::string GetSaveGameDirectory();
    /// The message log.
    static std::string GetLogFilePath(int index = 0, bool isBackupFile = false);
    static std::string GetBackupLogFilePath(int index = 0);
    /// The session record.
    static std::string GetGameDataFilePath();

    /// The binary save exists.
    static bool SaveExists(int index = 0, bool isBackupFile = false);
    static bool AnySaveExists();
    static bool LogExists(int index = 0, bool isBackupFile = false);
    /// The session record exists.
    static bool DataExists();
    /// 0 with no binary save; -1 with one (the one slot is taken).
    static int GetFirstFreeSlotIndex();

    /// Deletes the binary save, the session record and the message log, each when present.
    static void DeleteSlot(int index = 0);
    static void DeleteAll();
    static void DeleteLogs(int index = 0);

    /// The identity stored in the save at `filepath` (empty: the local save); "", 0, "" when
    /// there is no such file; an error when it is no save.
    static engine::Result<SerializedSaveDataInfo> GetSaveDataInfo(const std::string& filepath);
    /// {0: the local save's identity} when the binary save exists, else empty.
    static engine::Result<std::map<int, SerializedSaveDataInfo>> GetAllSlotInfos();
    /// The local save's SaveGUID; "" without a save.
    static engine::Result<std::optional<std::string>> GetSaveSlotGUID(int slotIndex = 0, bool isBackupFile = false);
    /// The checksums of the binary save, then of the log and the session record when present;
    /// empty without a binary save.
    static engine::Result<std::vector<std::string>> GetAllFileChecksumsInSlot(int slotIndex = 0);
    /// The same files with their cloud names ("Vor_SaveGame", "Log", "GameData.dat") and paths.
    static engine::Result<std::vector<LocalFileData>> GetLocalFilesData(int slotIndex = 0);
    /// A binary save without a slot id gets the default one.
    static engine::Result<void> UpgradeAllSaveFiles();
};
