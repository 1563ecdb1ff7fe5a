// GameSerializer: set-up, the entry points of save and load, the record and the registrations.
// The routines are in GameSerializerRoutines.cpp, the file readers in GameSerializerFiles.cpp.

#include "framework/Common/Serialization/GameSerializer.h"

#include <filesystem>
#include <system_error>

#include "cloudsave/CloudSave/CloudSaveController.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "session/Vor/GameDataModel.h"

namespace Qor::Common {

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;
using Core::CloudSave::CloudSaveController;

namespace {

/// Registers `serializer` for its object unless the object has one of that kind already, which
/// is reported: one FSM (or tile) serializer per object.
template <class S>
void RegisterUnique(std::optional<SerializerRegistry<S>>& registry, S* serializer) {
    // Until the first Initialize the registry is an empty optional, so an earlier registration is
    // dropped here without an error; only a refused Add is logged.
    if (!serializer || !serializer->gameObject() || !registry) return;
    if (!registry->Add(serializer->gameObject(), serializer))
        DebugBehaviour::LogError("Trying to add duplicate of serializer on " + serializer->FullObjectName());
}

template <class S>
void RemoveFrom(std::optional<SerializerRegistry<S>>& registry, S* serializer) {
    if (serializer && registry) registry->Remove(serializer->gameObject());
}

}  // namespace

void describe(nrbf::ClassDef<GameSerializer::SerializedGame>& c) {
    using G = GameSerializer::SerializedGame;
    // These strings are the names stored in the file: a C++ field may be renamed freely, but a
    // changed string no longer matches the saves players already have.
    c.name("Qor.Common.GameSerializer+SerializedGame")
        .member("SaveGUID", &G::SaveGUID)
        .member("Timestamp", &G::Timestamp)
        .member("FSMSaveData", &G::FSMSaveData)
        .member("NodeSaveData", &G::NodeSaveData)
        .member("TileSaveData", &G::TileSaveData)
        .member("GlobalVariables", &G::GlobalVariables)
        .member("ScenarioName", &G::ScenarioName)
        .member("GameSpecificData", &G::GameSpecificData);
}

// Root and id are joined without a separator, so the root must end in a slash: the defaults give
// "/data/data/com.vor.companion/files".
std::string GameSerializer::INTERNAL_DATA_PATH() { return s_internalDataRoot + s_applicationId + "/files"; }
void GameSerializer::SetApplicationId(std::string applicationId) { s_applicationId = std::move(applicationId); }
void GameSerializer::SetInternalDataRoot(std::string root) { s_internalDataRoot = std::move(root); }

void GameSerializer::InitializePaths() {
    s_savedGameDirectory = QorTools::GetWorkingDirectory().string() + "/SavedGame/";
    s_filePath = s_savedGameDirectory + "Vor_SaveGame";
    std::lock_guard lock(s_lockObject);
    // A formatter that is already there stays: the one from Initialize also knows the classes of a
    // DescribeRecords override, which the base set built here would lose.
    if (s_formatter) return;
    auto formatter = std::make_shared<Formatter>();
    DescribeBaseRecords(*formatter);
    s_formatter = std::move(formatter);
}

void GameSerializer::Initialize() {
    InitializePaths();
    std::error_code ec;
    fs::create_directories(s_savedGameDirectory, ec);
    // A failure is only logged and set-up goes on, so the record and registries below exist even
    // when the folder does not.
    if (ec) DebugBehaviour::LogError("Unable to create the save folder " + s_savedGameDirectory + ": " + ec.message());

    // Built anew even if InitializePaths has just made one, because only the virtual
    // DescribeRecords adds the subclass's classes. It is filled before the lock is taken, so
    // readers get it complete.
    auto formatter = std::make_shared<Formatter>();
    DescribeRecords(*formatter);
    {
        std::lock_guard lock(s_lockObject);
        s_formatter = std::move(formatter);
        s_serializedGame = std::make_shared<SerializedGame>();
    }
    // emplace destroys a registry left by an earlier instance together with its entries, so
    // serializers have to register after this point.
    s_dictFsmSerializers.emplace(256);
    s_dictNodeSerializers.emplace(256);
    s_dictTileSerializers.emplace(64);

    MoveFromFormerLocation();
}

void GameSerializer::DescribeBaseRecords(Formatter& formatter) {
    formatter.add<SerializedGame>();
    formatter.add<GameDataModel>();
    // An empty std::function throws when called, hence the test for a game that has set no
    // records.
    if (s_gameRecords) s_gameRecords(formatter);
}

void GameSerializer::DescribeRecords(Formatter& formatter) { DescribeBaseRecords(formatter); }

void GameSerializer::Save() {
    // A load swaps in an empty record and refills it group by group over several frames; a save in
    // between would capture a half-restored scene.
    if (s_isLoading || !InstanceExists()) return;
    std::lock_guard lock(s_lockObject);  // the routine's first step fills the record under it
    s_instance->StartCoroutine(s_instance->CoroutineImplSaveGame(s_filePath));
}

bool GameSerializer::Load(LoadFinished onFinished) {
    if (s_isLoading || !InstanceExists()) return false;
    // Raised before the routine starts, because from then on the LoadRun passed to it is what
    // lowers the flag. Returning true means only that the load has begun; its outcome comes
    // through onFinished.
    s_isLoading = true;
    std::lock_guard lock(s_lockObject);
    s_instance->StartCoroutine(s_instance->CoroutineImplLoadGame(LoadRun(std::move(onFinished))));
    return true;
}

// The lock covers the copying of the pointer, not later use of the record. A caller's copy stays
// alive when a load or a new instance replaces the current one.
std::shared_ptr<GameSerializer::SerializedGame> GameSerializer::GetSerializedGame() {
    std::lock_guard lock(s_lockObject);
    return s_serializedGame;
}

bool GameSerializer::DoesSaveFileExist() {
    std::error_code ec;
    return !s_filePath.empty() && fs::is_regular_file(s_filePath, ec);
}

void GameSerializer::DeleteSaveFile() {
    // The cloud copy goes only with a local one: on a device without a local save (say, one whose
    // first sync failed) a new game must not delete the only copy, made on another device.
    if (!DoesSaveFileExist()) return;
    if (CloudSaveController::HasInternetAndLoggedToVelmConnect())
        if (CloudSaveController* cloud = CloudSaveController::Instance()) cloud->ManuallyDeleteCloudSlot(0);
    std::error_code ec;
    // A file that vanished since the check above is no error to fs::remove, so only a real failure
    // is logged.
    fs::remove(s_filePath, ec);
    if (ec) DebugBehaviour::LogError("Unable to delete the save file " + s_filePath + ": " + ec.message());
}

// The base ignores the saved record and goes by name alone: "Board/Door" is looked up as
// "/Board/Door". On null, LoadEntries logs the entry and moves on to the next.
engine::GameObject* GameSerializer::FindGameObject(const std::string& name, const SavedObjectData&) {
    // A rooted path: the full hierarchy name from a root object down, active objects only.
    return name.empty() ? nullptr : engine::GameObject::Find("/" + name);
}

bool GameSerializer::IsRegistered(FsmSerializer* serializer) {
    return serializer && s_dictFsmSerializers && s_dictFsmSerializers->Contains(serializer->gameObject());
}

bool GameSerializer::IsRegistered(NodeSerializer* serializer) {
    return serializer && s_dictNodeSerializers && s_dictNodeSerializers->Contains(serializer->gameObject());
}

void GameSerializer::RegisterFsm(FsmSerializer* serializer) { RegisterUnique(s_dictFsmSerializers, serializer); }
void GameSerializer::RegisterTile(TileSerializer* serializer) { RegisterUnique(s_dictTileSerializers, serializer); }

// Unlike the other two kinds, a refused Add goes unlogged. A load later points the entry at the
// NodeSerializer component it finds on the object.
void GameSerializer::RegisterNode(NodeSerializer* serializer) {
    if (serializer && s_dictNodeSerializers) s_dictNodeSerializers->Add(serializer->gameObject(), serializer);
}

void GameSerializer::UnregisterFsm(FsmSerializer* serializer) { RemoveFrom(s_dictFsmSerializers, serializer); }
void GameSerializer::UnregisterNode(NodeSerializer* serializer) { RemoveFrom(s_dictNodeSerializers, serializer); }
void GameSerializer::UnregisterTile(TileSerializer* serializer) { RemoveFrom(s_dictTileSerializers, serializer); }

// The registries are emptied but stay in place, so new registrations work without another
// Initialize. The current record is left as it is.
void GameSerializer::Reset() {
    if (s_dictFsmSerializers) s_dictFsmSerializers->Clear();
    if (s_dictNodeSerializers) s_dictNodeSerializers->Clear();
    if (s_dictTileSerializers) s_dictTileSerializers->Clear();
}

}  // namespace Qor::Common
