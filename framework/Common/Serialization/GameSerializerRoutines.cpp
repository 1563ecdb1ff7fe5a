// GameSerializer: the save and load routines, the worker's write, and the groups they restore.

#include <exception>
#include <stdexcept>

#include "cloudsave/CloudSave/CloudSaveController.h"
#include "engine/fsm/Globals.h"
#include "engine/threads/ThreadPool.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Nodes/HighlightPool.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Common/Serialization/SaveTicks.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/Vor/GameData.h"

namespace Qor::Common {

namespace fsm = engine::fsm;
using Core::CloudSave::CloudSaveController;

namespace {

// What FindGameObject is told about each kind of saved entry.
GameSerializer::SavedObjectData DataOf(const std::shared_ptr<SavedNode>& saved) { return saved; }
GameSerializer::SavedObjectData DataOf(const std::shared_ptr<SavedTile>& saved) { return saved; }
GameSerializer::SavedObjectData DataOf(const SavedFsmList& saved) { return &saved; }

/// The saved globals of one kind become positional copies of the runtime's list: a list of
/// another length is replaced by a new one; a kind the runtime has none of is left as it was.
template <class T, class Record>
void SaveGlobalsOfKind(std::vector<std::shared_ptr<Record>>& saved) {
    const std::vector<fsm::Variable*> globals = fsm::Globals::List(fsm::VariableKind<T>::type);
    if (globals.empty()) return;
    if (saved.size() != globals.size()) saved.assign(globals.size(), nullptr);
    for (std::size_t i = 0; i < globals.size(); ++i) {
        if (!saved[i]) saved[i] = std::make_shared<Record>();
        saved[i]->Name = globals[i]->name();
        saved[i]->Value = globals[i]->Get<T>();
    }
}

template <class T, class Record>
void LoadGlobalsOfKind(const std::vector<std::shared_ptr<Record>>& saved, std::string_view kindName) {
    for (const std::shared_ptr<Record>& record : saved) {
        if (!record) continue;
        const std::string name = record->Name.value_or(std::string());
        fsm::Variable* global = fsm::Globals::Find(fsm::VariableKind<T>::type, name);
        if (!global) {
            DebugBehaviour::LogError("Globals Load Error: Unable to find global " + std::string(kindName) +
                                     " variable: " + name);
            continue;
        }
        if constexpr (std::is_same_v<T, std::string>)
            global->Set(record->Value.value_or(std::string()));
        else
            global->Set(static_cast<T>(record->Value));
    }
}

/// Files each live serializer's record under its object's full name. Entries are found again by
/// that name, so two objects of one name cannot both be saved: the first keeps it, and the other
/// is reported rather than overwriting it.
template <class S, class Saved>
void SaveEntries(const std::optional<SerializerRegistry<S>>& registry, engine::nrbf::Dictionary<std::string, Saved>& saved) {
    saved.clear();
    if (!registry) return;
    for (S* serializer : registry->Live()) {
        const std::string name = serializer->FullObjectName();
        if (saved.contains(name)) {
            DebugBehaviour::LogError("Two saved objects share the full name " + name + ": only the first is saved");
            continue;
        }
        saved[name] = serializer->Save();
    }
}

}  // namespace

// --- save ---

engine::Routine GameSerializer::CoroutineImplSaveGame(std::string path) {
    // 1. At once, inside Save and under its lock: one consistent snapshot of this frame.
    const std::shared_ptr<SerializedGame> record = GetSerializedGame();
    if (!record) {
        DebugBehaviour::LogError("No saved data");
        co_return;
    }
    FillRecord(*record);
    co_await engine::NextFrame{};

    // 2. The log file holds every message logged up to this save.
    MasterMessageCache::FlushLogStream();
    co_await engine::NextFrame{};

    // 3. The write runs on a worker; the frame loop goes on meanwhile.
    ++s_isWriting;
    engine::ThreadPool::Queue([path, formatter = s_formatter, record] { Thread_WriteToDisk(path, formatter, record); });
    co_await engine::NextFrame{};

    // 4. Polled once a frame, never waited on.
    while (IsWriting()) co_await engine::NextFrame{};
    co_await CoroutineUpdateCloudSlot(record->SaveGUID.value_or(std::string()));

    // 5.
    co_await engine::NextFrame{};
}

void GameSerializer::FillRecord(SerializedGame& record) {
    record.Timestamp = LocalTicksNow();
    record.ScenarioName = GameData::LocalizedScenarioName();

    // The serializers' cached records go in as they are (updated in place); only the
    // dictionaries are refilled.
    SaveEntries(s_dictFsmSerializers, record.FSMSaveData);
    SaveEntries(s_dictNodeSerializers, record.NodeSaveData);
    SaveEntries(s_dictTileSerializers, record.TileSaveData);

    if (!record.GlobalVariables) record.GlobalVariables = std::make_shared<SavedFsm>();
    SaveGlobals(*record.GlobalVariables);
    record.GameSpecificData = ImplGameSpecificSave();
}

void GameSerializer::SaveGlobals(SavedFsm& globals) {
    SaveGlobalsOfKind<bool>(globals.BoolVars);
    SaveGlobalsOfKind<int>(globals.IntVars);
    SaveGlobalsOfKind<std::string>(globals.StringVars);
}

void GameSerializer::Thread_WriteToDisk(std::string path, std::shared_ptr<const Formatter> formatter,
                                        std::shared_ptr<const SerializedGame> record) {
    // The busy flag is cleared last, after the lock is released, however the write ended.
    struct WriteDone {
        ~WriteDone() { --s_isWriting; }
    } done;
    if (path.empty() || !formatter || !record) return;
    std::lock_guard lock(s_lockObject);
    try {
        if (auto written = WriteRecord(path, *record, *formatter); !written)
            DebugBehaviour::LogException(std::runtime_error(written.error().message));
    } catch (const std::exception& e) {
        DebugBehaviour::LogException(std::runtime_error("Unable to write the save file " + path + ": " + e.what()));
    }
}

engine::Routine GameSerializer::CoroutineUpdateCloudSlot(std::string slotGUID) {
    CloudSaveController* cloud = CloudSaveController::CanSyncFiles() ? CloudSaveController::Instance() : nullptr;
    if (!cloud) co_return;
    // The log is one of the slot's files: nothing writes to it while it is read and uploaded.
    // Whether it was open is noted before the close, which clears the flag.
    const bool wasOpen = MasterMessageCache::IsLogStreamOpen();
    MasterMessageCache::CloseLogStream();
    MasterMessageCache::SetLogStreamOpen(false);
    co_await cloud->CoroutineSyncCloudSlot(0, std::move(slotGUID));
    if (wasOpen) {
        const std::string log = MasterMessageCache::kFilePath();
        MasterMessageCache::Load(log);
        MasterMessageCache::OpenLogStream(log, true);
        MasterMessageCache::SetLogStreamOpen(true);
    }
}

// --- load ---

template <class S, class Saved, class SerializerOf>
void GameSerializer::LoadEntries(const engine::nrbf::Dictionary<std::string, Saved>& stored,
                                 engine::nrbf::Dictionary<std::string, Saved>& current,
                                 std::string_view missingMessage, SerializerOf serializerOf) {
    for (const auto& [name, saved] : stored) {
        engine::GameObject* object = FindGameObject(name, DataOf(saved));
        S* serializer = object ? serializerOf(object) : nullptr;
        if (!serializer) {
            DebugBehaviour::LogError(std::string(missingMessage) + name);
            continue;
        }
        serializer->Load(saved);
        // Filed under the object's name now: a re-created object is saved under its new name.
        current[QorTools::GetFullName(object)] = saved;
    }
}

engine::Routine GameSerializer::CoroutineImplLoadGame(LoadRun run) {
    // Each step waits a frame, so objects made in one step have registered before the next.
    // 1. At once, inside Load and under its lock.
    if (!GetSerializedGame()) DebugBehaviour::LogError("No saved data");
    HighlightPool::ClearHighlights();
    ImplGameSpecificPreload();
    co_await engine::NextFrame{};

    // 2. The stored record is read whole before anything is restored.
    {
        std::lock_guard lock(s_lockObject);
        s_serializedGame = std::make_shared<SerializedGame>();
    }
    auto read = ReadSaveRecord(s_filePath);
    if (!read) {
        DebugBehaviour::LogError(read.error().message);
        run.Finish(false);
        co_return;
    }
    const std::shared_ptr<const SerializedGame> loaded = std::move(read).value();
    co_await engine::NextFrame{};

    // 3.
    MasterMessageCache::Load(MasterMessageCache::kFilePath());
    co_await engine::NextFrame{};

    // 4. Nodes first: the game may re-create spawned objects here, whose machines come next.
    LoadEntries<NodeSerializer>(loaded->NodeSaveData, GetSerializedGame()->NodeSaveData, "Unable to find object: ",
                                [](engine::GameObject* object) -> NodeSerializer* {
                                    if (!s_dictNodeSerializers || !s_dictNodeSerializers->Contains(object))
                                        return nullptr;
                                    auto* serializer = object->GetComponent<NodeSerializer>();
                                    if (serializer) s_dictNodeSerializers->Set(object, serializer);
                                    return serializer;
                                });
    co_await engine::NextFrame{};

    // 5. State machines, tiles, globals.
    {
        const std::shared_ptr<SerializedGame> current = GetSerializedGame();
        LoadEntries<FsmSerializer>(loaded->FSMSaveData, current->FSMSaveData, "Unable to find object: ",
                                   [](engine::GameObject* object) {
                                       return s_dictFsmSerializers ? s_dictFsmSerializers->Find(object) : nullptr;
                                   });
        LoadEntries<TileSerializer>(loaded->TileSaveData, current->TileSaveData, "Unabled to find object ",
                                    [](engine::GameObject* object) {
                                        return s_dictTileSerializers ? s_dictTileSerializers->Find(object) : nullptr;
                                    });
        if (loaded->GlobalVariables) current->GlobalVariables = loaded->GlobalVariables;
        LoadGlobals(*current->GlobalVariables);
    }
    co_await engine::NextFrame{};

    // 6. The game's own record, then the machines start in their restored states.
    ImplGameSpecificLoad(loaded->GameSpecificData);
    StartLoadedFsms();
    co_await engine::NextFrame{};

    // 7.
    const std::string log = MasterMessageCache::kFilePath();
    MasterMessageCache::OpenLogStream(log, true);
    MasterMessageCache::SetLogStreamOpen(true);
    Vor_MonsterMenuViewManager::SetIsLocked(false);
    Vor_ItemMenuViewManager::SetIsLocked(false);
    CameraController::ConstrainToBounds(true);
    run.Finish(true);
}

void GameSerializer::LoadGlobals(const SavedFsm& globals) {
    LoadGlobalsOfKind<bool>(globals.BoolVars, "bool");
    LoadGlobalsOfKind<int>(globals.IntVars, "int");
    LoadGlobalsOfKind<std::string>(globals.StringVars, "string");
}

void GameSerializer::StartLoadedFsms() {
    const std::shared_ptr<SerializedGame> current = GetSerializedGame();
    std::vector<std::string> names;
    for (const auto& entry : current->FSMSaveData) names.push_back(entry.first);
    for (const std::string& name : names) {
        const SavedFsmList* machines = current->FSMSaveData.find(name);
        engine::GameObject* object = machines ? FindGameObject(name, machines) : nullptr;
        FsmSerializer* serializer = object && s_dictFsmSerializers ? s_dictFsmSerializers->Find(object) : nullptr;
        if (serializer) serializer->StartFSMs();
    }
}

}  // namespace Qor::Common
