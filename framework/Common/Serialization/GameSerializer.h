#pragma once
// GameSerializer: the binary save of the game in progress, one file ("SavedGame/Vor_SaveGame"
// under the working directory). It collects the records of the registered per-object serializers
// (state machines, nodes, tiles), the state-machine runtime's global bool, int and string
// variables and one object of the game's own (from the subclass), puts them in one root record
// and writes it on a thread-pool worker. A load restores them in groups on later frames.
//
// It is a scene singleton; its paths, flags, lock, registries and current record are static and
// outlive the instance. Everything but the file write runs on the main thread.
//
// How the game plugs in: derive from GameSerializer, return the game's record from
// ImplGameSpecificSave (held in GameSpecificData), restore it in ImplGameSpecificLoad, and add the
// record classes that no declared member type reaches (the game record itself, subclasses of
// SavedNode and SavedTile, puzzle records) in DescribeRecords, each with its describe function.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/nrbf/Formatter.h"
#include "framework/Common/Serialization/FsmSerializer.h"
#include "framework/Common/Serialization/NodeSerializer.h"
#include "framework/Common/Serialization/SavedRecords.h"
#include "framework/Common/Serialization/SerializerRegistry.h"
#include "framework/Common/Serialization/TileSerializer.h"
#include "framework/Tools/SingletonBehaviour.h"

struct GameDataModel;

namespace Qor::Common {

class GameSerializer : public SingletonBehaviour<GameSerializer> {
public:
    /// The game's one save slot; also the cloud slot's id.
    static constexpr std::string_view kDefaultSaveGUID = "0000000000000000000000000000001";

    /// The root record of the binary save, written as "Qor.Common.GameSerializer+SerializedGame".
    struct SerializedGame {
        std::optional<std::string> SaveGUID = std::string(kDefaultSaveGUID);
        /// Local date and time of the last save, in .NET ticks (100 ns since 0001-01-01).
        std::int64_t Timestamp = 0;
        /// Full hierarchy name of each object with an FSM serializer -> its machines' records.
        engine::nrbf::Dictionary<std::string, SavedFsmList> FSMSaveData;
        engine::nrbf::Dictionary<std::string, std::shared_ptr<SavedNode>> NodeSaveData;
        engine::nrbf::Dictionary<std::string, std::shared_ptr<SavedTile>> TileSaveData;
        /// The runtime's globals; only the three variable arrays are used.
        std::shared_ptr<SavedFsm> GlobalVariables = std::make_shared<SavedFsm>();
        /// Localized title of the running scenario at the save.
        std::optional<std::string> ScenarioName = std::string();
        /// The game's own record (ImplGameSpecificSave), or empty.
        engine::nrbf::Any GameSpecificData;
    };

    /// The saved record of one entry, as FindGameObject receives it.
    using SavedObjectData = std::variant<std::shared_ptr<SavedNode>, const SavedFsmList*, std::shared_ptr<SavedTile>>;
    /// Told once when a started load ends: true when it ran to its end, false when the save file
    /// could not be read (nothing was restored). Not told when the instance goes mid-load.
    using LoadFinished = std::function<void(bool loaded)>;

    // --- paths and settings ---

    /// Sets the paths (they depend only on the data folder) and, when no instance has made one yet,
    /// a serializer of the base records and the game's (SetGameRecords). The start-up chain calls it
    /// before UpgradeSaveFile, as no instance exists then; Initialize calls it too.
    static void InitializePaths();
    /// The game's record classes that every reader of a whole save needs (the game record of
    /// GameSpecificData and what it holds), for the readers that run before any instance exists.
    /// The base DescribeRecords adds them too. Set once at start.
    static void SetGameRecords(std::function<void(engine::nrbf::Formatter&)> describe) {
        s_gameRecords = std::move(describe);
    }
    /// Working directory + "/SavedGame/"; empty until the first InitializePaths.
    static const std::string& kSavedGameDirectory() { return s_savedGameDirectory; }
    /// kSavedGameDirectory + "Vor_SaveGame"; empty until the first InitializePaths.
    static const std::string& kFilePath() { return s_filePath; }
    /// The former fixed app-data location: the data root, the application id, "/files".
    static std::string INTERNAL_DATA_PATH();
    /// The application id (package identifier) supplied with the build; "com.vor.companion" by default.
    static void SetApplicationId(std::string applicationId);
    /// The platform's root of app-data folders; "/data/data/" by default.
    static void SetInternalDataRoot(std::string root);

    // --- save and load ---

    /// Starts a save: the record is filled at once under the save lock (blocking while a write
    /// runs), written on a worker two frames later, then the cloud slot is updated. Nothing while
    /// a load runs or without an instance.
    static void Save();
    /// Starts a load spread over seven frames, its first step at once; false (and `onFinished`
    /// is never called) while a load runs or without an instance.
    static bool Load(LoadFinished onFinished = {});
    /// A load runs (set by Load, cleared when it ends, also when it fails or is cut short).
    static bool IsLoading() { return s_isLoading; }
    /// A file write is queued or running on the worker. Thread-safe.
    static bool IsWriting() { return s_isWriting.load() > 0; }
    /// The current record (read under the save lock): filled by every save, rebuilt by every load.
    static std::shared_ptr<SerializedGame> GetSerializedGame();

    /// The save's last step, run to its end by the save routine: when cloud sync is possible,
    /// closes the message log, syncs cloud slot 0 under `slotGUID`, then reopens the log.
    static engine::Routine CoroutineUpdateCloudSlot(std::string slotGUID);

    // --- the save file ---

    static bool DoesSaveFileExist();
    /// Deletes the local save file; when there was one and the user is signed in with network,
    /// first asks cloud save to delete cloud slot 0. The session record and the log stay.
    static void DeleteSaveFile();

    // Readers of a save file: `path` empty means kFilePath. A missing file gives the neutral value
    // ("", "", 0, null); a file that is not a save record gives an error.
    static engine::Result<std::optional<std::string>> GetSaveGUID(const std::string& path = {});
    static engine::Result<std::optional<std::string>> GetSaveScenarioName(const std::string& path = {});
    static engine::Result<std::int64_t> GetSaveSlotTimestamp(const std::string& path = {});
    /// Null when the file does not exist or the stored SaveGUID is null.
    static engine::Result<std::shared_ptr<SerializedGame>> getSaveDataFromFile(const std::string& path);
    /// Null when the file does not exist.
    static engine::Result<std::shared_ptr<GameDataModel>> getSaveGameDataFromFile(const std::string& path);
    /// The save file reads as a SerializedGame; any error gives false.
    static bool CheckBinarySaveData();
    /// The session record file reads as a GameDataModel; any error gives false.
    static bool CheckBinaryGameData();
    /// Rewrites the save file with `guid`, the scenario name "Unknown Scenario" and the time now
    /// (on the calling thread, without the save lock).
    static engine::Result<void> InjectGUID(const std::string& guid);
    /// Start-up upgrade: a save without SaveGUID, or with an empty ScenarioName, gets the default
    /// GUID. An unreadable save is logged with its path and kept as it is. Nothing before the
    /// first InitializePaths.
    static void UpgradeSaveFile();

    // --- registrations (one serializer of each kind per scene object) ---

    static bool IsRegistered(FsmSerializer* serializer);
    static bool IsRegistered(NodeSerializer* serializer);
    /// A second FSM or tile serializer for an object logs an error and is ignored.
    static void RegisterFsm(FsmSerializer* serializer);
    /// A second node serializer for an object, or one before the first Initialize, is ignored.
    static void RegisterNode(NodeSerializer* serializer);
    static void RegisterTile(TileSerializer* serializer);
    static void UnregisterFsm(FsmSerializer* serializer);
    static void UnregisterNode(NodeSerializer* serializer);
    static void UnregisterTile(TileSerializer* serializer);
    /// Drops every registration (a game ended or was left).
    static void Reset();

protected:
    /// Sets the paths, creates the save folder, the serializer, an empty record and empty
    /// registries, then moves a save from the former location. Subclasses call it first.
    void Initialize() override;

    /// The scene object a saved entry belongs to; base: the active object of that full hierarchy
    /// name in the loaded scenes. The game may create the object here.
    virtual engine::GameObject* FindGameObject(const std::string& name, const SavedObjectData& objectSpecificData);
    /// Runs at the start of a load, before the file is read.
    virtual void ImplGameSpecificPreload() {}
    /// The game's own data, stored in GameSpecificData (main thread, under the save lock).
    virtual engine::nrbf::Any ImplGameSpecificSave() = 0;
    /// Restores the game's own data, after nodes, machines, tiles and globals.
    virtual void ImplGameSpecificLoad(const engine::nrbf::Any& gameSpecificData) = 0;
    /// Adds the record classes that the root record's member types do not reach. Overrides call
    /// the base first (which adds the SetGameRecords ones). Runs inside Initialize, before the
    /// serializer is used.
    virtual void DescribeRecords(engine::nrbf::Formatter& formatter);

private:
    using Formatter = engine::nrbf::Formatter;

    /// Owned by the load routine's frame: clears s_isLoading when the routine goes, however it
    /// ends (at its last step, on a failed read, or stopped with its instance), so a load cut
    /// short never refuses the saves of the rest of the run.
    class LoadRun {
    public:
        explicit LoadRun(LoadFinished onFinished) : onFinished_(std::move(onFinished)) {}
        LoadRun(LoadRun&& other) noexcept
            : onFinished_(std::move(other.onFinished_)), active_(std::exchange(other.active_, false)) {}
        LoadRun(const LoadRun&) = delete;
        LoadRun& operator=(const LoadRun&) = delete;
        LoadRun& operator=(LoadRun&&) = delete;
        ~LoadRun() {
            if (active_) s_isLoading = false;
        }
        /// Ends the load: clears the flag, then tells the caller.
        void Finish(bool loaded) {
            if (!std::exchange(active_, false)) return;
            s_isLoading = false;
            if (auto callback = std::exchange(onFinished_, nullptr)) callback(loaded);
        }

    private:
        LoadFinished onFinished_;
        bool active_ = true;
    };

    engine::Routine CoroutineImplSaveGame(std::string path);
    engine::Routine CoroutineImplLoadGame(LoadRun run);
    static void Thread_WriteToDisk(std::string path, std::shared_ptr<const Formatter> formatter,
                                   std::shared_ptr<const SerializedGame> record);

    // The groups of a save and a load (GameSerializerRoutines.cpp).
    void FillRecord(SerializedGame& record);
    static void SaveGlobals(SavedFsm& globals);
    static void LoadGlobals(const SavedFsm& globals);
    template <class S, class Saved, class SerializerOf>
    void LoadEntries(const engine::nrbf::Dictionary<std::string, Saved>& stored,
                     engine::nrbf::Dictionary<std::string, Saved>& current, std::string_view missingMessage,
                     SerializerOf serializerOf);
    void StartLoadedFsms();

    // The files (GameSerializerFiles.cpp).
    static void MoveFromFormerLocation();
    static engine::Result<std::shared_ptr<SerializedGame>> ReadSaveRecord(const std::string& path);
    static engine::Result<void> WriteRecord(const std::string& path, const SerializedGame& record,
                                            const Formatter& formatter);
    static const std::string& OrSaveFile(const std::string& path) { return path.empty() ? s_filePath : path; }
    /// The records of every save: the root record, the session record and the game's.
    static void DescribeBaseRecords(Formatter& formatter);

    inline static std::function<void(Formatter&)> s_gameRecords;
    inline static std::string s_savedGameDirectory;
    inline static std::string s_filePath;
    inline static std::string s_applicationId = "com.vor.companion";
    inline static std::string s_internalDataRoot = "/data/data/";
    inline static bool s_isLoading = false;
    /// Writes queued or running: a count, so a write queued just before another clears its flag
    /// is never missed.
    inline static std::atomic<int> s_isWriting{0};
    /// The save lock: held while the record is filled, while the worker writes it, and by
    /// GetSerializedGame. Re-entrant, as the fill step calls GetSerializedGame through the game.
    inline static std::recursive_mutex s_lockObject;
    /// Made by Initialize; the worker keeps the one it was given, so a new instance never swaps
    /// it under a running write.
    inline static std::shared_ptr<const Formatter> s_formatter;
    inline static std::shared_ptr<SerializedGame> s_serializedGame;
    inline static std::optional<SerializerRegistry<FsmSerializer>> s_dictFsmSerializers;
    inline static std::optional<SerializerRegistry<NodeSerializer>> s_dictNodeSerializers;
    inline static std::optional<SerializerRegistry<TileSerializer>> s_dictTileSerializers;
};

void describe(engine::nrbf::ClassDef<GameSerializer::SerializedGame>& c);

}  // namespace Qor::Common
