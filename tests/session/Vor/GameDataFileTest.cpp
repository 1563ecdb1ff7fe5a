// The session record file "SavedGame/GameData.dat": its bytes, its reading with the ids resolved,
// hostile copies (it comes back from the cloud), the write and the start-up migration.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/Common/Version.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "tests/session/Vor/SessionFixture.h"
#include "tests/support/ExternalProgram.h"

namespace vortest {
namespace {

namespace fs = std::filesystem;

/// MS-NRBF written by hand, record by record.
struct Nrbf {
    // The stream so far. Each method appends to it and returns the object, so a chain of calls
    // reads in the order of the bytes.
    std::vector<std::uint8_t> bytes;
    // Keeps the low 8 bits, so record numbers, flags and single bytes of wider values can all be
    // passed as int.
    Nrbf& u8(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Nrbf& i32(std::int32_t v) {
        // Lowest byte first: 2 becomes 02 00 00 00. The cast to unsigned keeps the shift well
        // defined for negative values, so -1 becomes FF FF FF FF.
        for (int i = 0; i < 4; ++i) u8((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    /// A length-prefixed UTF-8 string (7 bits of length a byte).
    Nrbf& str(const std::string& s) {
        std::size_t n = s.size();
        // The high bit says that another length byte follows: 200 is written as C8 01. The test
        // stands at the end of the loop so that an empty string still gets its length byte 0.
        do {
            u8(static_cast<int>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    /// A string member's value: a string object of that id, or the null record.
    Nrbf& value(const std::optional<std::string>& s, std::int32_t id) {
        // The id is written only with a real string. The null record has none, so the caller must
        // not count an id for it.
        return s ? u8(6).i32(id).str(*s) : u8(10);
    }
};

// The defaults are a valid record and equal the one written in the byte-for-byte test, so
// SessionStream({}) is its expected file. The other tests change single fields of it.
struct StoredRecord {
    std::int32_t round = 2, total = 5, unspent = 1;
    bool saved = false, debug = true;
    std::int32_t scenarioId = 1;
    std::optional<std::string> variant = "Sc_v1", ids, version = "0.1.0 (7)";
};

constexpr const char* kLibrary = "VorGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The stream of a session record: header (root 1), the library (2), the class record with its
/// members by name and type, the values, strings numbered from 3 on, the end. Without
/// `withVersion` the class has no ClientVersion, as older records had.
std::vector<std::uint8_t> SessionStream(const StoredRecord& r, bool withVersion = true,
                                        const std::string& className = "GameDataModel") {
    // This order rules everything below: types and values carry no names and are matched to the
    // members by position. The six primitives come first, then the strings.
    std::vector<std::string> names = {"Round", "TotalThreat", "UnspentThreat", "IsSavedGame", "IsDebugGame",
                                      "ScenarioId", "VariantName", "InvestigatorIds"};
    // Last in the list, so leaving it out does not shift any other member.
    if (withVersion) names.push_back("ClientVersion");
    Nrbf s;
    s.u8(0).i32(1).i32(-1).i32(1).i32(0);  // header: root id 1, header id -1, version 1.0
    s.u8(12).i32(2).str(kLibrary);          // library 2
    // The class record takes object id 1, the root named in the header. The member count is 9, or
    // 8 without ClientVersion.
    s.u8(5).i32(1).str(className).i32(static_cast<std::int32_t>(names.size()));
    for (const auto& n : names) s.str(n);
    for (int i = 0; i < 6; ++i) s.u8(0);  // six primitives
    for (std::size_t i = 6; i < names.size(); ++i) s.u8(1);  // then strings
    // Only primitives have this second type byte. String members add nothing here, so there are
    // six bytes with or without the version.
    s.u8(8).u8(8).u8(8).u8(1).u8(1).u8(8);  // Int32 x3, Boolean x2, Int32
    s.i32(2);                                // in library 2
    s.i32(r.round).i32(r.total).i32(r.unspent).u8(r.saved).u8(r.debug).i32(r.scenarioId);
    // Ids go only to strings that exist. With all three set they are 3, 4 and 5; with null
    // investigator ids the variant is 3 and the version 4.
    std::int32_t id = 3;
    s.value(r.variant, id);
    id += r.variant ? 1 : 0;
    s.value(r.ids, id);
    id += r.ids ? 1 : 0;
    if (withVersion) s.value(r.version, id);
    s.u8(11);  // end
    return s.bytes;
}

class GameDataFileTest : public SessionFixture {
protected:
    fs::path RecordFile() const { return GameData::GameDataPath(); }
    // Puts hand-made bytes at the live path without using GameData's writer, so that loading is
    // tested apart from saving.
    void Store(const StoredRecord& r) { WriteFile(RecordFile(), SessionStream(r)); }
};

TEST_F(GameDataFileTest, TheRecordIsWrittenByteForByteAndReadBack) {
    GameDataModel record;
    record.Round = 2;
    record.TotalThreat = 5;
    record.UnspentThreat = 1;
    record.IsDebugGame = true;
    record.ScenarioId = 1;
    record.VariantName = "Sc_v1";
    record.ClientVersion = "0.1.0 (7)";  // InvestigatorIds stays null
    const fs::path elsewhere = world.dataDir() / "Copies" / "Other.dat";  // its folder is made
    ASSERT_TRUE(GameData::WriteGameDataToDisk(record, elsewhere.string()).ok());
    // IsSavedGame was not set above and is expected as false, and the null InvestigatorIds as a
    // null record, not as an empty string.
    EXPECT_EQ(ReadFile(elsewhere), SessionStream({}));
    EXPECT_FALSE(fs::exists(RecordFile()));  // the path given, not the live record's

    auto back = GameData::ReadGameDataFromDisk(elsewhere.string());
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ((*back)->Round, 2);
    EXPECT_EQ((*back)->TotalThreat, 5);
    EXPECT_EQ((*back)->UnspentThreat, 1);
    EXPECT_TRUE((*back)->IsDebugGame);
    EXPECT_EQ((*back)->VariantName, "Sc_v1");
    EXPECT_FALSE((*back)->InvestigatorIds.has_value());
    EXPECT_EQ((*back)->ClientVersion, "0.1.0 (7)");

    // A class without the ClientVersion member is a valid older record: the field stays null and
    // the members before it are still read.
    WriteFile(elsewhere, SessionStream({}, false));
    auto older = GameData::ReadGameDataFromDisk(elsewhere.string());
    ASSERT_TRUE(older.ok()) << older.error().message;
    EXPECT_FALSE((*older)->ClientVersion.has_value());
    EXPECT_EQ((*older)->VariantName, "Sc_v1");
}

// Saving turns the live scenario, variant and party into an id, a name and an id list, in the
// record as well as in the file. Loading goes the other way and looks them up in the database.
TEST_F(GameDataFileTest, SavingFillsTheIdsOnceAndLoadingResolvesThem) {
    auto record = Record({3, 1});
    GameData::Initialize(record);
    ASSERT_TRUE(GameData::SaveGameData());
    EXPECT_EQ(record->ScenarioId, 1);
    EXPECT_EQ(record->VariantName, "Sc_v1");
    EXPECT_EQ(record->InvestigatorIds, "3,1");
    EXPECT_EQ(record->ClientVersion, Qor::Common::Version::AppVersion());
    // The ids are kept even when the party changes.
    record->Investigators.pop_back();
    ASSERT_TRUE(GameData::SaveGameData());
    EXPECT_EQ(record->InvestigatorIds, "3,1");

    // No binary save: no saved game.
    EXPECT_EQ(GameData::LoadSavedGameData(), nullptr);
    // The session record has been on disk since the first save. Only the binary save was missing,
    // and with it the same call succeeds.
    WriteSaveFile();
    auto loaded = GameData::LoadSavedGameData();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsSavedGame);
    // The flag is set on the loaded object, not read from the file, where it is still false.
    EXPECT_FALSE(GameData::ReadGameDataFromDisk(RecordFile().string()).value()->IsSavedGame);
    EXPECT_EQ(loaded->GameScenario, database->GetScenario(1));
    EXPECT_EQ(loaded->GameVariant, database->GetVariantByName("Sc_v1"));
    // Two members come back although the live party has shrunk to one: the stored "3,1" decides,
    // and its order is kept.
    ASSERT_EQ(loaded->Investigators.size(), 2u);
    EXPECT_EQ(loaded->Investigators[0]->Id(), 3);
    EXPECT_EQ(loaded->Investigators[1]->Id(), 1);
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

TEST_F(GameDataFileTest, LoadingResolvesTheStoredReferences) {
    // One save file serves all the cases, since without it every load would return null whatever
    // the record holds.
    WriteSaveFile();
    struct Case {
        const char* what;
        StoredRecord stored;
        std::vector<int> party;  ///< ids of the loaded party; unused when `error` is set
        const char* error;       ///< the one error line, or null when the record loads
    };
    // Starts from the valid defaults and applies one change, so a case can fail only because of
    // the field it names.
    auto with = [](auto change) {
        StoredRecord r;
        change(r);
        return r;
    };
    const std::vector<Case> cases = {
        {"empty pieces are dropped", with([](auto& r) { r.ids = "3,,1"; }), {3, 1}, nullptr},
        {"unknown ids are skipped", with([](auto& r) { r.ids = "2,99,3,"; }), {2, 3}, nullptr},
        {"no ids is an empty party", with([](auto& r) { r.ids.reset(); }), {}, nullptr},
        {"an unknown scenario", with([](auto& r) { r.scenarioId = 5; }), {}, "Unable to find scenario with id: 5"},
        {"an unknown variant", with([](auto& r) { r.variant = "Nope"; }), {}, "Unable to find variant with name: Nope"},
        {"no variant", with([](auto& r) { r.variant.reset(); }), {}, "Unable to find variant with name: "},
    };
    for (const Case& c : cases) {
        // The error counts below are per case, so lines from the case before must not remain.
        world.log().Clear();
        Store(c.stored);
        auto loaded = GameData::LoadSavedGameData();
        if (c.error) {
            EXPECT_EQ(loaded, nullptr) << c.what;
            EXPECT_TRUE(world.log().Has(engine::LogType::Error, c.error)) << c.what;
            EXPECT_EQ(world.log().Count(engine::LogType::Error), 1u) << c.what;
            continue;
        }
        ASSERT_NE(loaded, nullptr) << c.what;
        std::vector<int> party;
        for (const auto* i : loaded->Investigators) party.push_back(i->Id());
        EXPECT_EQ(party, c.party) << c.what;
        // Dropped pieces and unknown ids are no errors: "2,99,3," loads as investigators 2 and 3
        // without an error line.
        EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u) << c.what;
    }
}

TEST_F(GameDataFileTest, AHostileRecordIsOneErrorNamingTheFileAndChangesNothing) {
    WriteSaveFile();
    const std::vector<std::uint8_t> good = SessionStream({});
    // The stream itself stays well formed; only the text of the id list is bad. An id that parses
    // but matches nobody is skipped, as tested above, while one that does not parse fails the
    // whole load.
    auto withIds = [](const char* ids) {
        StoredRecord r;
        r.ids = ids;
        return SessionStream(r);
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The truncated copy loses the end record and the last 8 characters of "0.1.0 (7)", so the
    // string promises 9 bytes and has 1. The id 2147483648 is one more than a signed 32-bit
    // integer can hold.
    const std::vector<Case> cases = {
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 9)},
        {"another root class", SessionStream({}, true, "SavedFsm")},
        {"an id that is no number", withIds("12,x,7")},
        {"an id above 2^31", withIds("3,2147483648")},
        {"an id with a space", withIds("3, 1")},
        {"garbage", {0x47, 0x61, 0x72, 0x62, 0x61, 0x67, 0x65, 0x00, 0xFF}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        world.log().Clear();
        WriteFile(RecordFile(), c.bytes);
        EXPECT_EQ(GameData::LoadSavedGameData(), nullptr) << c.what;
        const auto errors = world.log().Count(engine::LogType::Error);
        EXPECT_EQ(errors, 1u) << c.what;
        EXPECT_TRUE(world.log().Contains(RecordFile().string())) << c.what;
        // A refused record is left as it was, neither repaired nor deleted, and the binary save
        // beside it stays too.
        EXPECT_EQ(ReadFile(RecordFile()), c.bytes) << c.what;
        EXPECT_TRUE(fs::exists(Qor::Common::GameSerializer::kFilePath())) << c.what;
        // Loading must not leave a half-built session behind when it fails.
        EXPECT_FALSE(GameData::IsInitialized()) << c.what;
    }
}

TEST_F(GameDataFileTest, AFailedWriteIsLoggedAndStopsTheSave) {
    GameData::Initialize(Record({1}));
    // A file where the save folder should be: nothing can be written under it.
    fs::remove_all(world.dataDir() / "SavedGame");
    WriteFile(world.dataDir() / "SavedGame", {1, 2, 3});
    EXPECT_FALSE(GameData::SaveGameData());
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(world.log().Contains("Unable to write the session record " + RecordFile().string()));
    // The file in the way keeps its three bytes: the writer may not remove it to make room for the
    // folder.
    EXPECT_EQ(ReadFile(world.dataDir() / "SavedGame"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(GameDataFileTest, ClearingDeletesTheSaveAndTheRecord) {
    WriteSaveFile();
    // Both files exist now, so the checks after the call show that each one was deleted.
    Store({});
    GameData::ClearSavedGameData();
    EXPECT_FALSE(fs::exists(RecordFile()));
    EXPECT_FALSE(Qor::Common::GameSerializer::DoesSaveFileExist());
    GameData::ClearSavedGameData();  // nothing left: nothing happens
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

class UpgradeTest : public GameDataFileTest {
protected:
    // Done in the destructor so that the keys go even when an ASSERT ends the test early. It runs
    // before the base fixture is torn down.
    ~UpgradeTest() override {
        for (const char* key : {Vor_Globals::Pref_Scenario, Vor_Globals::Pref_Scenario_Variant, Vor_Globals::Pref_Investigators})
            QorPlayerPrefs::DeleteKey(key);
    }
    // Logged when the migration really runs, so its absence shows that a call did nothing.
    static constexpr const char* kMigrating = "Migrating save data out of PlayerPrefs...";
};

TEST_F(UpgradeTest, TheLegacyKeysMoveIntoANewRecordOnce) {
    GameData::UpgradeSaveData();  // no legacy keys: nothing
    EXPECT_FALSE(fs::exists(RecordFile()));

    QorPlayerPrefs::SetString(Vor_Globals::Pref_Scenario, "sc_key");  // name keys compare ignoring case
    QorPlayerPrefs::SetString(Vor_Globals::Pref_Scenario_Variant, "Sc_v2");
    // Contains an empty piece and an unknown name. Both are dropped, and N_MAY and N_ZED become
    // the ids "3,1" in the same order.
    QorPlayerPrefs::SetString(Vor_Globals::Pref_Investigators, "N_MAY,,UNKNOWN,N_ZED");
    GameData::UpgradeSaveData();
    EXPECT_TRUE(world.log().Has(engine::LogType::Log, kMigrating));
    auto record = GameData::ReadGameDataFromDisk(RecordFile().string());
    ASSERT_TRUE(record.ok()) << record.error().message;
    EXPECT_EQ((*record)->Round, 1);
    EXPECT_EQ((*record)->ScenarioId, 1);
    EXPECT_EQ((*record)->VariantName, "Sc_v2");
    EXPECT_EQ((*record)->InvestigatorIds, "3,1");
    EXPECT_TRUE(QorPlayerPrefs::HasKey(Vor_Globals::Pref_Scenario));  // the keys stay

    // The record's existence keeps it from running again.
    world.log().Clear();
    // A different party, so that a second migration would show in the stored ids as well as in the
    // log.
    QorPlayerPrefs::SetString(Vor_Globals::Pref_Investigators, "N_ADA");
    GameData::UpgradeSaveData();
    EXPECT_FALSE(world.log().Contains(kMigrating));
    EXPECT_EQ(GameData::ReadGameDataFromDisk(RecordFile().string()).value()->InvestigatorIds, "3,1");
}

TEST_F(UpgradeTest, KeysThatNameNothingGiveAnEmptyRecord) {
    QorPlayerPrefs::SetString(Vor_Globals::Pref_Scenario, "GONE");
    QorPlayerPrefs::SetString(Vor_Globals::Pref_Investigators, "NOBODY");
    // The migration still writes a record when no name can be resolved; it does not fail or leave
    // the file out.
    GameData::UpgradeSaveData();
    auto record = GameData::ReadGameDataFromDisk(RecordFile().string());
    ASSERT_TRUE(record.ok()) << record.error().message;
    EXPECT_EQ((*record)->ScenarioId, 0);
    EXPECT_FALSE((*record)->VariantName.has_value());
    // An empty string, unlike the variant, which is null: a party key was there, but none of its
    // names gave an id.
    EXPECT_EQ((*record)->InvestigatorIds, "");
}

TEST_F(GameDataFileTest, TheRuntimesBinaryFormatterReadsWhatASaveWrote) {
    // Without the tools the test is skipped, not failed, so the suite still runs on machines that
    // lack mono.
    const auto mono = vor::test::MonoTools::Find();
    if (!mono) GTEST_SKIP() << "mono (mcs and mono) is not installed: session record interop is not tested here";
    vor::test::ScratchFolder dir;
    const fs::path log = dir.path / "log.txt";
    const fs::path exe = dir.path / "VorGame.exe";  // the assembly our library name points at
    // Both sources go into one executable. The compiler's output is kept in the log and shown if
    // the exit code is not 0.
    ASSERT_EQ(mono->Compile({fs::path(VOR_SOURCE_DIR) / "tests/framework/Common/Serialization/interop/SaveRecords.cs",
                             fs::path(VOR_TEST_DATA) / "Vor/interop/SessionInterop.cs"},
                            exe, log),
              0)
        << vor::test::ReadFile(log);

    auto record = Record({3, 1});
    GameData::Initialize(record);
    // The round and threat setters do nothing without a GameData object in the scene.
    AddGameData();
    GameData::SetRound(4, false);
    GameData::AddThreat(6);
    // Spending lowers only the unspent part: 6 gained and 2 spent leaves a total of 6 and 4
    // unspent, two values that cannot be mistaken for each other in the output.
    GameData::SpendThreat(2);
    ASSERT_TRUE(GameData::SaveGameData());
    ASSERT_EQ(mono->Run(exe, {RecordFile().string()}, log), 0) << vor::test::ReadFile(log);
    // The whole output is compared, so an extra or missing line fails as well as a wrong value.
    EXPECT_EQ(vor::test::ReadFile(log),
              "Round=4|TotalThreat=6|UnspentThreat=4|IsSavedGame=False|IsDebugGame=False|ScenarioId=1|VariantName=Sc_v1"
              "|InvestigatorIds=3,1|ClientVersion=" +
                  (record->ClientVersion ? *record->ClientVersion : std::string("<null>")) + "\n");
}

}  // namespace
}  // namespace vortest
