// The save file outside the save road: the readers and validators of cloud save, the start-up
// upgrade of old saves, the deletion (and its cloud copy), and the move from the former location.

#include <cctype>
#include <filesystem>

#include "SaveFixture.h"
#include "engine/core/Application.h"
#include "framework/Common/Serialization/SaveTicks.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/Vor/GameData.h"
#include "session/Vor/GameDataModel.h"

namespace Qor::Tests {

/// The root record as versions before the save's identity wrote it: no SaveGUID, no ScenarioName.
struct OldSerializedGame {
    std::int64_t Timestamp = 0;
    engine::nrbf::Dictionary<std::string, std::shared_ptr<Common::SavedNode>> NodeSaveData;
};
// The old layout is described under the class name of today's root record, so the reader meets the
// current class with members absent from the stream.
void describe(engine::nrbf::ClassDef<OldSerializedGame>& c) {
    c.name("Qor.Common.GameSerializer+SerializedGame")
        .member("Timestamp", &OldSerializedGame::Timestamp)
        .member("NodeSaveData", &OldSerializedGame::NodeSaveData);
}

namespace {

namespace fs = std::filesystem;
using Common::GameSerializer;
using Game = GameSerializer::SerializedGame;

// StreamOf and GameNamed let the tests put chosen records on disk directly, without running a save
// through the serializer's frames.
class SaveFileTest : public SaveTest {
protected:
    /// The stream of a record, as our serializer writes it.
    template <class T>
    static std::vector<std::uint8_t> StreamOf(const T& record) {
        engine::nrbf::Formatter formatter;
        formatter.add<T>();
        auto bytes = formatter.write(record);
        // A failed write is reported here and yields an empty vector, so the caller continues with
        // an empty file.
        EXPECT_TRUE(bytes.ok());
        return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
    }
    // Passing nullopt stores a null string, which the readers and the upgrade treat differently
    // from an empty one. The fixed Timestamp and the single node let a test recognise the record
    // after a round trip.
    static Game GameNamed(std::optional<std::string> guid, std::optional<std::string> scenario) {
        Game g;
        g.SaveGUID = std::move(guid);
        g.ScenarioName = std::move(scenario);
        g.Timestamp = 42;
        g.NodeSaveData["Board/Hall"] = std::make_shared<Common::SavedNode>();
        return g;
    }
};

TEST_F(SaveFileTest, ReadersGiveNeutralValuesForMissingFilesAndErrorsForForeignOnes) {
    StartSerializer();
    EXPECT_FALSE(GameSerializer::DoesSaveFileExist());
    // A missing file counts as success with a neutral value: an empty string here, 0 for the time
    // stamp and a null pointer for whole records. Only the two checks turn it into false.
    EXPECT_EQ(GameSerializer::GetSaveGUID().value(), "");
    EXPECT_EQ(GameSerializer::GetSaveScenarioName().value(), "");
    EXPECT_EQ(GameSerializer::GetSaveSlotTimestamp().value(), 0);
    EXPECT_EQ(GameSerializer::getSaveDataFromFile(SaveFile()).value(), nullptr);
    EXPECT_EQ(GameSerializer::getSaveGameDataFromFile(GameData::GameDataPath()).value(), nullptr);
    EXPECT_FALSE(GameSerializer::CheckBinarySaveData());
    EXPECT_FALSE(GameSerializer::CheckBinaryGameData());

    // Each file swapped for the other: the readers pass the error on, the checks say false.
    WriteFile(SaveFile(), StreamOf(GameDataModel{}));
    // Both files are readable streams, but each holds the other's root class. This separates a
    // wrong record type from damaged bytes.
    WriteFile(GameData::GameDataPath(), StreamOf(Game{}));
    EXPECT_TRUE(GameSerializer::DoesSaveFileExist());
    EXPECT_FALSE(GameSerializer::GetSaveGUID().ok());
    EXPECT_FALSE(GameSerializer::GetSaveScenarioName().ok());
    EXPECT_FALSE(GameSerializer::GetSaveSlotTimestamp().ok());
    auto foreign = GameSerializer::getSaveDataFromFile(SaveFile());
    ASSERT_FALSE(foreign.ok());
    // The error text must name the file it came from, because the same reader serves the local
    // save and downloaded copies.
    EXPECT_NE(foreign.error().message.find(SaveFile().string()), std::string::npos) << foreign.error().message;
    EXPECT_FALSE(GameSerializer::getSaveGameDataFromFile(GameData::GameDataPath()).ok());
    EXPECT_FALSE(GameSerializer::CheckBinarySaveData());
    EXPECT_FALSE(GameSerializer::CheckBinaryGameData());
    // Injecting a GUID needs a readable root record first, so it fails on the foreign file as
    // well.
    EXPECT_FALSE(GameSerializer::InjectGUID("x").ok());

    // With each record in its proper place the same two checks turn true, which shows that the
    // failures above came from the content and not from the paths.
    WriteFile(SaveFile(), StreamOf(GameNamed("slot", "Hall")));
    GameDataModel session;
    session.ScenarioId = 1004;
    WriteFile(GameData::GameDataPath(), StreamOf(session));
    EXPECT_TRUE(GameSerializer::CheckBinarySaveData());
    EXPECT_TRUE(GameSerializer::CheckBinaryGameData());
    EXPECT_EQ(GameSerializer::getSaveGameDataFromFile(GameData::GameDataPath()).value()->ScenarioId, 1004);
}

TEST_F(SaveFileTest, ReadersReadAGivenCopyWhetherOrNotALocalSaveExists) {
    StartSerializer();
    // The copy lies outside the save folder, so a reader that ignored its argument would find no
    // local save and return the neutral values.
    const std::string copy = (world.dataDir() / "download" / "Vor_SaveGame").string();
    WriteFile(copy, StreamOf(GameNamed("cloud-guid", "Cellar")));
    EXPECT_EQ(GameSerializer::GetSaveGUID(copy).value(), "cloud-guid");
    EXPECT_EQ(GameSerializer::GetSaveScenarioName(copy).value(), "Cellar");
    EXPECT_EQ(GameSerializer::GetSaveSlotTimestamp(copy).value(), 42);
    EXPECT_EQ(GameSerializer::GetSaveGUID().value(), "") << "the local save is still missing";

    // Now both files exist with different GUIDs. The call without an argument must follow the
    // local one, and the call with a path must not be diverted to it.
    WriteFile(SaveFile(), StreamOf(GameNamed("local-guid", "Hall")));
    EXPECT_EQ(GameSerializer::GetSaveGUID().value(), "local-guid");
    EXPECT_EQ(GameSerializer::GetSaveGUID(copy).value(), "cloud-guid");

    // A stored record without a GUID is no acceptable download.
    WriteFile(copy, StreamOf(GameNamed(std::nullopt, "Cellar")));
    // The result is a success holding a null pointer, not an error. GetSaveGUID is less strict: it
    // reads the same file and gives nullopt, whereas a missing file gives an empty string.
    EXPECT_EQ(GameSerializer::getSaveDataFromFile(copy).value(), nullptr);
    EXPECT_FALSE(GameSerializer::GetSaveGUID(copy).value().has_value());
}

// One stored file and whether start-up must rewrite it. When `upgraded` is false, the bytes on
// disk have to stay identical.
struct UpgradeCase {
    const char* what;
    std::vector<std::uint8_t> stored;
    bool upgraded;
};

TEST_F(SaveFileTest, OldSavesGetTheSlotIdentityAtStartUp) {
    StartSerializer();
    OldSerializedGame old;
    old.Timestamp = 5;
    old.NodeSaveData["Board/Hall"] = std::make_shared<Common::SavedNode>();
    // A missing GUID or an empty scenario name triggers the upgrade, but a null scenario name does
    // not. Identity and time are replaced together: the case with a null GUID, "Hall" and time 42
    // ends with the default GUID, "Unknown Scenario" and the current time, so even the valid
    // "Hall" is lost.
    const std::vector<UpgradeCase> cases = {
        {"written before SaveGUID and ScenarioName", StreamOf(old), true},
        {"no SaveGUID", StreamOf(GameNamed(std::nullopt, "Hall")), true},
        {"an empty ScenarioName", StreamOf(GameNamed("slot", "")), true},
        {"a null ScenarioName", StreamOf(GameNamed("slot", std::nullopt)), false},
        {"a current save", StreamOf(GameNamed("slot", "Hall")), false},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(SaveFile(), c.stored);
        // Called directly because the serializer started before any save existed. Every case
        // overwrites the file of the case before it.
        GameSerializer::UpgradeSaveFile();
        auto stored = GameSerializer::getSaveDataFromFile(SaveFile());
        if (!c.upgraded) {
            // Comparing bytes also catches a needless rewrite that would leave the fields looking
            // right.
            EXPECT_EQ(ReadFile(SaveFile()), c.stored);
            continue;
        }
        ASSERT_TRUE(stored.ok() && *stored);
        EXPECT_EQ((*stored)->SaveGUID, std::string(GameSerializer::kDefaultSaveGUID));
        EXPECT_EQ((*stored)->ScenarioName, "Unknown Scenario");
        EXPECT_EQ((*stored)->Timestamp, Common::LocalTicks(world.clock().WallNow()));
        EXPECT_TRUE((*stored)->NodeSaveData.contains("Board/Hall")) << "the rest of the save is kept";
    }

    // An unreadable save: start-up goes on, the file stays as it is.
    const std::vector<std::uint8_t> torn = {0x00, 0x01, 0x00};
    WriteFile(SaveFile(), torn);
    GameSerializer::UpgradeSaveFile();
    EXPECT_EQ(ReadFile(SaveFile()), torn);
    EXPECT_TRUE(world.log().Contains("Unable to read the save file"));
}

// One combination of sign-in and local save, with the expected answer to whether the cloud was
// asked to delete its slot.
struct DeleteCase {
    bool signedIn;
    bool localSave;
    bool cloudAsked;
};

TEST_F(SaveFileTest, TheCloudCopyIsDeletedOnlyWithALocalSave) {
    StartSerializer();
    auto* cloud = Object("Cloud")->AddComponent<FakeCloud>();
    const DeleteCase cases[] = {
        {false, true, false},
        {true, true, true},
        {true, false, false},  // a device whose first sync failed keeps the other device's copy
        {false, false, false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "signed in " << c.signedIn << ", local save " << c.localSave);
        cloud->signedIn = c.signedIn;
        // The fake collects requests across calls, so they are cleared to count those of this case
        // alone.
        cloud->deletes.clear();
        // A case without a local save relies on the previous case's DeleteSaveFile having removed
        // the file. The third row therefore needs the second to have run cleanly.
        if (c.localSave) WriteFile(SaveFile(), StreamOf(GameNamed("slot", "Hall")));
        WriteFile(GameData::GameDataPath(), StreamOf(GameDataModel{}));
        GameSerializer::DeleteSaveFile();
        EXPECT_FALSE(fs::exists(SaveFile()));
        EXPECT_TRUE(fs::exists(GameData::GameDataPath())) << "the session record is not touched";
        // The cloud side reads the slot's GUID from the local file, so it is asked first.
        EXPECT_EQ(cloud->deletes, c.cloudAsked ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

class FormerLocationTest : public SaveFileTest {
protected:
    // Both settings are static and take part in the move at start-up, so they are in place before
    // a test calls StartSerializer. The root ends in a slash because the application id is
    // appended directly to it.
    FormerLocationTest() {
        GameSerializer::SetInternalDataRoot(root.path().string() + "/");
        GameSerializer::SetApplicationId("com.vor.companion");
    }
    // The settings outlive the fixture, so they are put back for the tests that follow in the same
    // process.
    ~FormerLocationTest() override {
        GameSerializer::SetInternalDataRoot("/data/data/");
        GameSerializer::SetApplicationId("com.vor.companion");
    }
    // Built from the current settings on each call, so a later SetApplicationId also changes the
    // folder this names.
    fs::path FormerFile(const std::string& name) const {
        return fs::path(GameSerializer::INTERNAL_DATA_PATH()) / "SavedGame" / name;
    }
    fs::path LogFile() const { return Common::MasterMessageCache::kFilePath(); }

    engine::testing::TempDir root;
    // The contents need not be a valid save. They only have to differ from each other and from the
    // bytes placed at the target.
    const std::vector<std::uint8_t> formerSave{1, 2, 3};
    const std::vector<std::uint8_t> formerLog{'[', '1', ']'};
};

TEST_F(FormerLocationTest, ASaveAndLogThereAreMovedHere) {
    EXPECT_EQ(GameSerializer::INTERNAL_DATA_PATH(), root.path().string() + "/com.vor.companion/files");
    WriteFile(FormerFile("Vor_SaveGame"), formerSave);
    WriteFile(FormerFile("Log"), formerLog);
    // The move runs while the component is being created, so the former files have to be on disk
    // before this line.
    StartSerializer();
    EXPECT_EQ(ReadFile(SaveFile()), formerSave);
    EXPECT_EQ(ReadFile(LogFile()), formerLog);
    EXPECT_FALSE(fs::exists(FormerFile("Vor_SaveGame")));
    EXPECT_FALSE(fs::exists(FormerFile("Log")));
    EXPECT_TRUE(world.log().Has(engine::LogType::Log, "Old save detected!"));
    EXPECT_TRUE(world.log().Has(engine::LogType::Log, "Copying " + FormerFile("Vor_SaveGame").string() + " to " +
                                                          SaveFile().string()));
}

TEST_F(FormerLocationTest, AnExistingTargetStopsTheMoveThere) {
    const std::vector<std::uint8_t> here{9, 9};
    {
        SCOPED_TRACE("the save exists here: the log moves, the save stays there");
        WriteFile(FormerFile("Vor_SaveGame"), formerSave);
        WriteFile(FormerFile("Log"), formerLog);
        WriteFile(world.dataDir() / "SavedGame" / "Vor_SaveGame", here);
        StartSerializer();
        EXPECT_EQ(ReadFile(SaveFile()), here);
        EXPECT_TRUE(fs::exists(FormerFile("Vor_SaveGame")));
        EXPECT_EQ(ReadFile(LogFile()), formerLog);
        // Removing the object lets the next StartSerializer create a fresh one and go through
        // start-up a second time.
        engine::DestroyImmediate(serializer->gameObject());
    }
    {
        SCOPED_TRACE("the log exists here: nothing further moves");
        // The save's target is freed so that only the log can block the move. The former save is
        // still there from the first block, while the former log was moved and must be written
        // again.
        fs::remove(SaveFile());
        WriteFile(FormerFile("Log"), formerLog);
        WriteFile(LogFile(), here);
        StartSerializer();
        // The save stays behind although its own target is free. With the first block, where the
        // log moved despite an existing save, this shows that the log is handled first and that a
        // blocked step ends the whole move.
        EXPECT_FALSE(fs::exists(SaveFile()));
        EXPECT_TRUE(fs::exists(FormerFile("Vor_SaveGame")));
        EXPECT_TRUE(fs::exists(FormerFile("Log")));
        EXPECT_EQ(ReadFile(LogFile()), here);
    }
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u) << "a stopped move is silent";
}

TEST_F(FormerLocationTest, NothingMovesWhenTheWorkingDirectoryIsTheFormerLocation) {
    // The same folder but for the letters' case (the platform compares paths ignoring case).
    const fs::path working = root.path() / "com.vor.companion" / "files";
    engine::Application::setPersistentDataPath(working);
    // From here FormerFile names the upper-case folder. On a case-sensitive file system that is a
    // different directory from `working`, so a move that compared the paths exactly would take
    // place and be noticed below.
    GameSerializer::SetApplicationId("COM.VOR.COMPANION");
    WriteFile(FormerFile("Vor_SaveGame"), formerSave);
    StartSerializer();
    EXPECT_EQ(SaveFile(), working / "SavedGame" / "Vor_SaveGame");
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_TRUE(fs::exists(FormerFile("Vor_SaveGame")));
}

}  // namespace
}  // namespace Qor::Tests
