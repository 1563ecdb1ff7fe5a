// GameSerializer: reading and writing the save file and the session record, the readers and
// validators that cloud save uses, the start-up upgrade and the move from the former location.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Files.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Common/Serialization/SaveTicks.h"
#include "framework/Tools/DebugBehaviour.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/Vor/GameData.h"
#include "session/Vor/GameDataModel.h"

namespace Qor::Common {

namespace fs = std::filesystem;
using engine::MakeError;

namespace {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The record stored at `path`; an error when the file cannot be read or its root is not a T.
template <class T>
engine::Result<std::shared_ptr<T>> ReadShared(const std::string& path, const engine::nrbf::Formatter* formatter,
                                              std::string_view what) {
    const std::string failed = "Unable to read the " + std::string(what) + " " + path + ": ";
    if (!formatter) return MakeError(failed + "the save system is not initialized");
    auto bytes = engine::files::ReadBytes(path);
    if (!bytes) return MakeError(failed + bytes.error().message);
    auto record = formatter->readShared<T>(*bytes);
    if (!record) return MakeError(failed + record.error().describe());
    return std::move(record).value();
}

/// One member of the save record stored at `path`; `missing` when there is no such file.
template <class T, class Field>
engine::Result<T> FieldOfSave(const std::string& path, const engine::nrbf::Formatter* formatter, T missing,
                              Field field) {
    if (!FileExists(path)) return missing;
    auto record = ReadShared<GameSerializer::SerializedGame>(path, formatter, "save file");
    if (!record) return record.error();
    return field(**record);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

/// Moves a file without ever overwriting: the copy is written whole (temporary file, then
/// rename) and only then is the source deleted. False at the first step that cannot be done (the
/// target exists, or any error); the source then stays where it is.
bool MoveWithoutOverwrite(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(to, ec) || ec) return false;
    auto bytes = engine::files::ReadBytes(from);
    if (!bytes || !engine::files::WriteFileAtomic(to, AsText(*bytes))) return false;
    fs::remove(from, ec);
    return !ec;
}

}  // namespace

engine::Result<std::shared_ptr<GameSerializer::SerializedGame>> GameSerializer::ReadSaveRecord(const std::string& path) {
    return ReadShared<SerializedGame>(path, s_formatter.get(), "save file");
}

engine::Result<void> GameSerializer::WriteRecord(const std::string& path, const SerializedGame& record,
                                                 const Formatter& formatter) {
    const std::string failed = "Unable to write the save file " + path + ": ";
    auto bytes = formatter.write(record);
    if (!bytes) return MakeError(failed + bytes.error().describe());
    // Written beside the file and renamed into place: a crash or a full disk mid-write leaves the
    // previous save whole.
    if (auto written = engine::files::WriteFileAtomic(path, AsText(*bytes)); !written)
        return MakeError(failed + written.error().message);
    return {};
}

engine::Result<std::optional<std::string>> GameSerializer::GetSaveGUID(const std::string& path) {
    return FieldOfSave(OrSaveFile(path), s_formatter.get(), std::optional<std::string>(std::string()),
                       [](const SerializedGame& g) { return g.SaveGUID; });
}

engine::Result<std::optional<std::string>> GameSerializer::GetSaveScenarioName(const std::string& path) {
    return FieldOfSave(OrSaveFile(path), s_formatter.get(), std::optional<std::string>(std::string()),
                       [](const SerializedGame& g) { return g.ScenarioName; });
}

engine::Result<std::int64_t> GameSerializer::GetSaveSlotTimestamp(const std::string& path) {
    return FieldOfSave(OrSaveFile(path), s_formatter.get(), std::int64_t{0},
                       [](const SerializedGame& g) { return g.Timestamp; });
}

engine::Result<std::shared_ptr<GameSerializer::SerializedGame>> GameSerializer::getSaveDataFromFile(
    const std::string& path) {
    if (!FileExists(path)) return std::shared_ptr<SerializedGame>();
    auto record = ReadSaveRecord(path);
    if (!record) return record.error();
    if (!(*record)->SaveGUID) return std::shared_ptr<SerializedGame>();
    return record;
}

engine::Result<std::shared_ptr<GameDataModel>> GameSerializer::getSaveGameDataFromFile(const std::string& path) {
    if (!FileExists(path)) return std::shared_ptr<GameDataModel>();
    return ReadShared<GameDataModel>(path, s_formatter.get(), "session record");
}

bool GameSerializer::CheckBinarySaveData() { return FileExists(s_filePath) && ReadSaveRecord(s_filePath).ok(); }

bool GameSerializer::CheckBinaryGameData() {
    const std::string path = GameData::GameDataPath();
    return FileExists(path) && ReadShared<GameDataModel>(path, s_formatter.get(), "session record").ok();
}

engine::Result<void> GameSerializer::InjectGUID(const std::string& guid) {
    auto read = ReadSaveRecord(s_filePath);  // read whole before anything is written
    if (!read) return read.error();
    SerializedGame& record = **read;
    record.SaveGUID = guid;
    record.ScenarioName = "Unknown Scenario";
    record.Timestamp = LocalTicksNow();
    return WriteRecord(s_filePath, record, *s_formatter);
}

void GameSerializer::UpgradeSaveFile() {
    if (!DoesSaveFileExist()) return;
    auto read = ReadSaveRecord(s_filePath);
    if (!read) {
        // Start-up goes on; the file stays, so nothing the player might still recover is lost.
        DebugBehaviour::LogError(read.error().message);
        return;
    }
    const SerializedGame& record = **read;
    const bool beforeGUIDs = !record.SaveGUID;
    const bool beforeNames = record.ScenarioName && record.ScenarioName->empty();
    if (!beforeGUIDs && !beforeNames) return;
    if (auto injected = InjectGUID(std::string(kDefaultSaveGUID)); !injected)
        DebugBehaviour::LogError(injected.error().message);
}

void GameSerializer::MoveFromFormerLocation() {
    const std::string formerDirectory = INTERNAL_DATA_PATH() + "/SavedGame/";
    const std::string formerSave = formerDirectory + "Vor_SaveGame";
    if (EqualsIgnoringCase(s_filePath, formerSave) || !FileExists(formerSave)) return;
    DebugBehaviour::Log("Old save detected!");
    DebugBehaviour::Log("Copying " + formerSave + " to " + s_filePath);
    // The log first, then the save; the first step that cannot be done stops the move quietly.
    const std::string formerLog = formerDirectory + "Log";
    if (FileExists(formerLog) && !MoveWithoutOverwrite(formerLog, MasterMessageCache::kFilePath())) return;
    MoveWithoutOverwrite(formerSave, s_filePath);
}

}  // namespace Qor::Common
