// GameData: the session record file "SavedGame/GameData.dat". It also comes back from cloud
// copies, so a read treats it as outside input: a damaged file, another root class or an id that
// is no decimal int32 is one error naming the file, never a crash.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Files.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Common/Version.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/IOUtility.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "framework/Tools/QorTools.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"

namespace fs = std::filesystem;
using engine::MakeError;
using Qor::Common::GameSerializer;

namespace {

/// The pieces of a comma-separated list, empty ones dropped.
std::vector<std::string_view> SplitList(std::string_view text) {
    // The pieces are views into the caller's text, which must outlive them. For "12,,7" the first
    // pass keeps "12", the second finds a comma at once and drops the empty piece, and the third
    // finds none, keeps "7" and stops.
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        // When no comma is left, the position is npos and substr takes the whole rest, so the last
        // piece needs no separate case.
        const std::string_view piece = text.substr(0, comma);
        if (!piece.empty()) pieces.push_back(piece);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return pieces;
}

/// The ids of "12,,7"; an error for a piece that is not a whole decimal int32.
engine::Result<std::vector<int>> ParseIds(std::string_view text) {
    std::vector<int> ids;
    for (std::string_view piece : SplitList(text)) {
        std::int32_t id = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // Both checks are needed: "99999999999" overflows and sets ec, while "12a" parses as 12
        // without an error but stops before the "a". A piece with a leading space fails too,
        // whereas "-3" is accepted.
        if (ec != std::errc() || end != piece.data() + piece.size())
            return MakeError("investigator id '" + std::string(piece) + "' is not a decimal int32");
        ids.push_back(id);
    }
    return ids;
}

// The counterpart of ParseIds: 12 and 7 become "12,7", and an empty list becomes an empty string.
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

}  // namespace

std::string GameData::GameDataPath() { return QorTools::GetWorkingDirectory().string() + "/SavedGame/GameData.dat"; }

bool GameData::HasSaveData() { return IOUtility::FileExists(GameDataPath()) && GameSerializer::DoesSaveFileExist(); }

const engine::nrbf::Formatter& GameData::Formatter() {
    if (!s_binaryFormatter) {
        s_binaryFormatter = std::make_unique<engine::nrbf::Formatter>();
        // The record class is registered as soon as the formatter is made, so a read works even
        // when nothing has been written before it.
        s_binaryFormatter->add<GameDataModel>();
    }
    return *s_binaryFormatter;
}

engine::Result<std::shared_ptr<GameDataModel>> GameData::ReadGameDataFromDisk(const std::string& filepath) {
    const std::string failed = "Unable to read the session record " + filepath + ": ";
    auto bytes = engine::files::ReadBytes(filepath);
    if (!bytes) return MakeError(failed + bytes.error().message);
    auto record = Formatter().readShared<GameDataModel>(*bytes);
    if (!record) return MakeError(failed + record.error().describe());
    // A read can succeed and still give a null pointer. Turning that into an error means a
    // successful result holds a record, which LoadSavedGameData relies on when it dereferences it
    // without a check.
    if (!*record) return MakeError(failed + "the stream holds no record");
    return std::move(record).value();
}

engine::Result<void> GameData::WriteGameDataToDisk(const GameDataModel& data, const std::string& filepath) {
    const std::string failed = "Unable to write the session record " + filepath + ": ";
    auto bytes = Formatter().write(data);
    // If serializing fails, the file is not touched and the formatter's error takes the place of
    // the write result, so both kinds of failure share the logging below.
    engine::Result<void> written =
        bytes ? engine::files::WriteFileAtomic(
                    filepath, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
              : engine::Result<void>(MakeError(bytes.error().describe()));
    if (written) return {};
    DebugBehaviour::LogError(failed + written.error().message);
    return MakeError(failed + written.error().message);
}

bool GameData::SaveGameData() {
    if (!s_model) return false;
    GameDataModel& record = *s_model;
    record.ClientVersion = Qor::Common::Version::AppVersion();
    // The file stores the id and the name, not the pointers; LoadSavedGameData looks the objects
    // up again from them. When a pointer is null, the value already in the record is kept.
    if (record.GameScenario) record.ScenarioId = record.GameScenario->Id();
    if (record.GameVariant) record.VariantName = record.GameVariant->name();
    // Built once: a party changed later keeps the ids the record was saved with.
    if (!record.InvestigatorIds || record.InvestigatorIds->empty()) {
        std::vector<int> ids;
        for (const InvestigatorModel* investigator : record.Investigators)
            if (investigator) ids.push_back(investigator->Id());
        // A party without members leaves the field as it was instead of storing an empty list.
        if (!ids.empty()) record.InvestigatorIds = JoinIds(ids);
    }
    return WriteGameDataToDisk(record, GameDataPath()).ok();
}

std::shared_ptr<GameDataModel> GameData::LoadSavedGameData() {
    if (!HasSaveData()) return nullptr;
    const std::string path = GameDataPath();
    auto read = ReadGameDataFromDisk(path);
    if (!read) {
        DebugBehaviour::LogError(read.error().message);
        return nullptr;
    }
    std::shared_ptr<GameDataModel> record = std::move(read).value();
    // A missing list counts as an empty one and gives an empty party. A single malformed id
    // rejects the whole record, before any database lookup.
    auto ids = ParseIds(record->InvestigatorIds.value_or(""));
    if (!ids) {
        DebugBehaviour::LogError("Unable to read the session record " + path + ": " + ids.error().message);
        return nullptr;
    }
    const VorDatabase* db = VorDBManager::DB();
    // A missing database gives a null scenario and so leaves through the check below; that is why
    // db can be used without a check further down.
    record->GameScenario = db ? db->GetScenario(record->ScenarioId) : nullptr;
    if (!record->GameScenario) {
        DebugBehaviour::LogError("Unable to find scenario with id: " + std::to_string(record->ScenarioId));
        return nullptr;
    }
    const std::string variantName = record->VariantName.value_or("");
    record->GameVariant = db->GetVariantByName(variantName);
    if (!record->GameVariant) {
        DebugBehaviour::LogError("Unable to find variant with name: " + variantName);
        return nullptr;
    }
    // The party follows the order of the stored ids. An id the database does not know is skipped
    // without a log, so the party can be smaller than the list: of 12 and 7 with 7 unknown, just
    // 12 joins.
    for (int id : *ids) {
        const auto& all = db->Investigators();
        const auto found = std::find_if(all.begin(), all.end(), [id](const auto& i) { return i && i->Id() == id; });
        if (found != all.end()) record->Investigators.push_back(found->get());
    }
    record->IsSavedGame = true;
    // The record is only returned. It becomes the running session once it is passed to Initialize,
    // which also resets the globals.
    return record;
}

void GameData::ClearSavedGameData() {
    GameSerializer::DeleteSaveFile();
    const std::string path = GameDataPath();
    std::error_code ec;
    // The error_code overload reports failure by returning false instead of throwing, so a file
    // that cannot be deleted ends in a log entry.
    if (IOUtility::FileExists(path) && !fs::remove(path, ec))
        DebugBehaviour::LogError("Unable to delete the session record " + path + ": " + ec.message());
}

void GameData::UpgradeSaveData() {
    // Runs only with the legacy scenario key present and no record file yet, so an existing record
    // is never overwritten by old preferences.
    if (!QorPlayerPrefs::HasKey(Vor_Globals::Pref_Scenario) || IOUtility::FileExists(GameDataPath())) return;
    DebugBehaviour::Log("Migrating save data out of PlayerPrefs...");
    GameDataModel record;
    const VorDatabase* db = VorDBManager::DB();
    if (db) {
        if (const ::Scenario* scenario = db->GetScenarioByName(QorPlayerPrefs::GetString(Vor_Globals::Pref_Scenario)))
            record.ScenarioId = scenario->Id();
        if (const ::ScenarioVariant* variant =
                db->GetVariantByName(QorPlayerPrefs::GetString(Vor_Globals::Pref_Scenario_Variant)))
            record.VariantName = variant->name();
    }
    const std::string investigators = QorPlayerPrefs::GetString(Vor_Globals::Pref_Investigators);
    if (!investigators.empty()) {
        std::vector<int> ids;
        // The legacy list names investigators by their name keys, while the record stores numeric
        // ids, so each key is translated through the database. Keys without a match are dropped.
        // The views point into the local string above, which outlives the loop.
        for (std::string_view key : SplitList(investigators)) {
            if (!db) break;
            const auto& all = db->Investigators();
            const auto found = std::find_if(all.begin(), all.end(),
                                            [key](const auto& i) { return i && i->Name.KeyOrEmpty() == key; });
            if (found != all.end()) ids.push_back((*found)->Id());
        }
        // This may store an empty string when no key matched; SaveGameData treats that like a
        // missing list and builds the ids from the party.
        record.InvestigatorIds = JoinIds(ids);
    }
    // The legacy keys stay; the new file keeps this from running again.
    (void)WriteGameDataToDisk(record, GameDataPath());  // a failure is logged; start-up goes on
}
