// The load road: groups restored on later frames, entries filed under the objects' names now,
// missing objects and globals reported, and a load that cannot read its file ending cleanly.

#include <filesystem>

#include "SaveFixture.h"
#include "engine/core/Time.h"
#include "engine/fsm/Globals.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/Vor/GameDataModel.h"

namespace Qor::Tests {
namespace {

using Common::GameSerializer;
using engine::fsm::Globals;

class LoadTest : public SaveTest {
protected:
    /// A saved board, then every value it holds changed, so a load shows what it restores.
    void SaveBoardThenChangeIt() {
        StartSerializer();
        RegisterBoard();
        serializer->data->Objective = "Escape";
        GameSerializer::Save();
        StepUntilSaved();
        Globals::Set<int>("Round", 9);
        Globals::Set<std::string>("Leader", "Bob");
        serializer->data = std::make_shared<TestGameData>();
    }

    /// Starts a load and steps `frames` frames, noting the outcome.
    void LoadAndStep(int frames) {
        ASSERT_TRUE(GameSerializer::Load([this](bool loaded) { outcome = loaded; }));
        world.Step(frames);
    }

    std::optional<bool> outcome;
};

TEST_F(LoadTest, ALoadRestoresItsGroupsOnLaterFrames) {
    SaveBoardThenChangeIt();
    const std::uint64_t start = engine::Time::frameCount();
    ASSERT_TRUE(GameSerializer::Load([this](bool loaded) { outcome = loaded; }));
    EXPECT_EQ(serializer->preloads, 1) << "the game clears its board at once";
    EXPECT_TRUE(GameSerializer::IsLoading());
    world.Step(5);
    EXPECT_TRUE(GameSerializer::IsLoading());
    EXPECT_TRUE(Vor_MonsterMenuViewManager::IsLocked());
    world.Step();

    // Nodes at the third frame; machines, tiles and globals at the fourth; the game's record,
    // then the machines' start, at the fifth; the log and the drawers at the sixth.
    EXPECT_EQ(node->loadFrame, start + 3);
    EXPECT_EQ(fsms->loadFrame, start + 4);
    EXPECT_EQ(tile->loadFrame, start + 4);
    EXPECT_EQ(serializer->loadFrame, start + 5);
    EXPECT_EQ(fsms->startFrame, start + 5);
    EXPECT_EQ(fsms->starts, 1);
    EXPECT_EQ(outcome, true);
    EXPECT_FALSE(GameSerializer::IsLoading());
    EXPECT_FALSE(Vor_MonsterMenuViewManager::IsLocked() || Vor_ItemMenuViewManager::IsLocked());
    EXPECT_TRUE(Common::MasterMessageCache::IsLogStreamOpen());

    ASSERT_TRUE(fsms->loaded && fsms->loaded->size() == 1);
    EXPECT_EQ(fsms->loaded->front()->ActiveStateName, "Round 2");
    auto hall = std::dynamic_pointer_cast<TestSavedNode>(node->loaded);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->MonsterId, 17);
    ASSERT_NE(tile->loaded, nullptr);
    EXPECT_EQ(tile->loaded->WorldPosX, 2.0f);
    EXPECT_EQ(Globals::Get<int>("Round"), 3);
    EXPECT_EQ(Globals::Get<std::string>("Leader"), "Ann");
    ASSERT_TRUE(serializer->loadedData);
    auto data = serializer->loadedData->shared<TestGameData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Objective, "Escape");

    // The current record: the loaded entries, and the default identity until the next save.
    auto record = GameSerializer::GetSerializedGame();
    EXPECT_EQ(record->SaveGUID, std::string(GameSerializer::kDefaultSaveGUID));
    EXPECT_EQ(record->Timestamp, 0);
    EXPECT_EQ(record->NodeSaveData.find("Board/Hall")->get(), node->loaded.get());
    EXPECT_TRUE(record->FSMSaveData.contains("Board/Scenario"));
    EXPECT_TRUE(record->TileSaveData.contains("Board/Tiles/T1"));
    EXPECT_EQ(record->GlobalVariables->IntVars.size(), 2u);
}

TEST_F(LoadTest, EntriesAreFiledUnderTheNamesOfTheObjectsFoundNow) {
    StartSerializer();
    auto* monster = Object("Board/Monster")->AddComponent<FakeNodeSerializer>();
    monster->record = std::make_shared<Common::SavedNode>();
    GameSerializer::RegisterNode(monster);
    GameSerializer::Save();
    StepUntilSaved();

    // The game re-creates the object under another name, as it does for spawned monsters.
    engine::DestroyImmediate(monster->gameObject());
    auto* again = Object("Board/Monster (1)")->AddComponent<FakeNodeSerializer>();
    GameSerializer::RegisterNode(again);
    serializer->redirects["Board/Monster"] = "Board/Monster (1)";
    LoadAndStep(7);

    EXPECT_NE(again->loaded, nullptr);
    auto record = GameSerializer::GetSerializedGame();
    EXPECT_TRUE(record->NodeSaveData.contains("Board/Monster (1)"));
    EXPECT_FALSE(record->NodeSaveData.contains("Board/Monster"));
}

TEST_F(LoadTest, MissingObjectsAndGlobalsAreReportedAndSkipped) {
    SaveBoardThenChangeIt();
    // The machines' object is gone, the node's object lost its registration, the tile's object is
    // inactive (not found), and one global no longer exists.
    engine::DestroyImmediate(fsms->gameObject());
    GameSerializer::UnregisterNode(node);
    tile->gameObject()->SetActive(false);
    Globals::Clear();
    Globals::Declare<bool>("IsHorrorStep", false);
    Globals::Declare<int>("Round", 0);
    Globals::Declare<std::string>("Leader", "");
    LoadAndStep(7);

    EXPECT_EQ(outcome, true) << "the rest of the load goes on";
    EXPECT_EQ(node->loaded, nullptr);
    EXPECT_EQ(tile->loaded, nullptr);
    for (const char* message : {"Unable to find object: Board/Scenario", "Unable to find object: Board/Hall",
                                "Unabled to find object Board/Tiles/T1",
                                "Globals Load Error: Unable to find global int variable: TotalThreat"})
        EXPECT_TRUE(world.log().Has(engine::LogType::Error, message)) << message;
    EXPECT_TRUE(Globals::Get<bool>("IsHorrorStep"));
    EXPECT_EQ(Globals::Get<int>("Round"), 3);
    EXPECT_EQ(Globals::Get<std::string>("Leader"), "Ann");
    EXPECT_TRUE(GameSerializer::GetSerializedGame()->NodeSaveData.empty());
}

struct BadSave {
    const char* what;
    std::vector<std::uint8_t> bytes;  ///< empty: no file at all
};

TEST_F(LoadTest, ALoadThatCannotReadItsFileEndsAndLaterSavesWork) {
    engine::nrbf::Formatter other;
    other.add<GameDataModel>();
    const std::vector<BadSave> cases = {
        {"no save file", {}},
        {"not a stream", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
        {"a stream of another class", other.write(GameDataModel{}).value()},
    };
    StartSerializer();
    for (const BadSave& bad : cases) {
        SCOPED_TRACE(bad.what);
        std::filesystem::remove(SaveFile());
        if (!bad.bytes.empty()) WriteFile(SaveFile(), bad.bytes);
        outcome.reset();
        world.log().Clear();
        serializer->loadedData.reset();
        LoadAndStep(2);

        EXPECT_EQ(outcome, false) << "the caller is told";
        EXPECT_FALSE(GameSerializer::IsLoading());
        EXPECT_TRUE(world.log().Contains("Unable to read the save file " + SaveFile().string()));
        world.Step(6);
        EXPECT_FALSE(serializer->loadedData) << "nothing after the read is restored";
        EXPECT_TRUE(Vor_MonsterMenuViewManager::IsLocked());
    }
    GameSerializer::Save();
    StepUntilSaved();
    EXPECT_TRUE(GameSerializer::CheckBinarySaveData()) << "saves are not refused after a failed load";
}

TEST_F(LoadTest, SavesAndLoadsAreRefusedWhileALoadRuns) {
    SaveBoardThenChangeIt();
    const auto before = ReadFile(SaveFile());
    ASSERT_TRUE(GameSerializer::Load());
    EXPECT_FALSE(GameSerializer::Load()) << "a second load is refused";
    world.Step(3);
    GameSerializer::Save();
    EXPECT_FALSE(GameSerializer::IsWriting());
    world.Step(10);
    EXPECT_FALSE(GameSerializer::IsLoading());
    EXPECT_FALSE(GameSerializer::IsWriting());
    EXPECT_EQ(ReadFile(SaveFile()), before) << "the dropped save is not carried out later";
    EXPECT_EQ(serializer->preloads, 1);
}

TEST_F(LoadTest, ALoadCutShortWithItsInstanceClearsTheLoadingFlag) {
    SaveBoardThenChangeIt();
    LoadAndStep(2);
    engine::DestroyImmediate(serializer->gameObject());
    world.Step();
    EXPECT_FALSE(GameSerializer::IsLoading());
    EXPECT_FALSE(outcome.has_value()) << "a load cut short reports nothing";
    StartSerializer();
    EXPECT_TRUE(GameSerializer::Load());
}

}  // namespace
}  // namespace Qor::Tests
