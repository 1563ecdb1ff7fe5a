// Interop with the runtime's BinaryFormatter (mono): it reads the save file that our save road
// writes and the session record into C# classes of the same names and members, and our reader
// and load road take in the save it writes. The C# side (interop/SaveInterop.cs) is compiled here.

#include <filesystem>

#include "SaveFixture.h"
#include "engine/fsm/Globals.h"
#include "framework/Common/Serialization/SaveTicks.h"
#include "session/Vor/GameDataModel.h"
#include "tests/support/ExternalProgram.h"

namespace Qor::Tests {
namespace {

namespace fs = std::filesystem;
using Common::GameSerializer;

// Runs the exchange in both directions with a single call of the C# program: our two files are
// written first, the program reads them and writes its own two, and our readers and the load road
// then take those in.
TEST_F(SaveTest, TheRuntimesBinaryFormatterReadsOurSavesAndWeReadItsOwn) {
    const auto mono = vor::test::MonoTools::Find();
    if (!mono) GTEST_SKIP() << "mono (mcs and mono) is not installed: save interop is not tested here";

    engine::testing::TempDir dir;
    const fs::path logFile = dir.path() / "log.txt";
    const fs::path exe = dir.path() / "VorGame.exe";  // the assembly our library name points at
    const fs::path interop = fs::path(VOR_TEST_DATA) / "Common" / "Serialization" / "interop";
    ASSERT_EQ(mono->Compile({interop / "SaveRecords.cs", interop / "SaveInterop.cs"}, exe, logFile), 0)
        << vor::test::ReadFile(logFile);

    StartSerializer();
    RegisterBoard();
    serializer->data->Phase = 2;
    serializer->data->Objective = "Find the key";
    GameSerializer::Save();
    StepUntilSaved();
    // A copy is handed over because the save file itself is overwritten further down with the one
    // from the runtime.
    fs::copy_file(SaveFile(), dir.path() / "ours-save.bin");
    GameDataModel session;
    session.Round = 3;
    session.TotalThreat = 11;
    session.UnspentThreat = 2;
    session.IsDebugGame = true;
    session.ScenarioId = 1004;
    session.VariantName = "Hard";
    session.InvestigatorIds = "1,4,7";
    // The session record is written straight through a formatter, since it is not part of the save
    // file.
    engine::nrbf::Formatter formatter;
    formatter.add<GameDataModel>();
    WriteFile(dir.path() / "ours-gamedata.bin", formatter.write(session).value());

    // The timestamp is set while saving, so it is taken from the record and passed on as a whole
    // decimal number.
    const std::int64_t ticks = GameSerializer::GetSerializedGame()->Timestamp;
    ASSERT_EQ(mono->Run(exe, {"exchange", dir.path().string(), std::to_string(ticks)}, logFile), 0)
        << vor::test::ReadFile(logFile);
    const std::string log = vor::test::ReadFile(logFile);
    {
        SCOPED_TRACE("the runtime reads what we write");
        // The program must log one OK line for each of our files; its exit code alone does not
        // show that both were read.
        EXPECT_NE(log.find("OK ours-save.bin\n"), std::string::npos) << log;
        EXPECT_NE(log.find("OK ours-gamedata.bin\n"), std::string::npos) << log;
    }
    {
        SCOPED_TRACE("our readers take in what the runtime writes");
        auto theirs = GameSerializer::getSaveDataFromFile((dir.path() / "mono-save.bin").string());
        ASSERT_TRUE(theirs.ok()) << theirs.error().message;
        ASSERT_NE(*theirs, nullptr);
        EXPECT_EQ((*theirs)->SaveGUID, "mono-guid");
        EXPECT_EQ((*theirs)->ScenarioName, "R\u00fcckkehr \u2014 \u591c");
        EXPECT_EQ((*theirs)->Timestamp, 636000000000000000);
        // A null string in the stream arrives as an empty optional and not as an empty string.
        // ClientVersion below is held to the same rule.
        EXPECT_FALSE((*(*theirs)->TileSaveData.find("Board/Tiles/T1"))->Name.has_value());
        auto data = GameSerializer::getSaveGameDataFromFile((dir.path() / "mono-gamedata.bin").string());
        // A read can succeed and still give a null record, so both are checked before use, and the
        // message tells the two failures apart.
        ASSERT_TRUE(data.ok() && *data) << (data.ok() ? "null" : data.error().message);
        EXPECT_EQ((*data)->ScenarioId, 7);
        EXPECT_EQ((*data)->VariantName, "Easy");
        EXPECT_FALSE((*data)->ClientVersion.has_value());
    }
    {
        SCOPED_TRACE("a save the runtime wrote loads into the board");
        fs::copy_file(dir.path() / "mono-save.bin", SaveFile(), fs::copy_options::overwrite_existing);
        ASSERT_TRUE(GameSerializer::Load());
        // A load restores its groups over several later frames, so the values can be checked only
        // after these steps.
        world.Step(7);
        EXPECT_FALSE(GameSerializer::IsLoading());
        // The node arrives through a pointer to its base class; the cast shows that the reader
        // rebuilt the derived type.
        auto hall = std::dynamic_pointer_cast<TestSavedNode>(node->loaded);
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->MonsterId, 23);
        EXPECT_TRUE(hall->Highlighted);
        EXPECT_EQ(hall->WorldZ, -0.5f);
        ASSERT_TRUE(fsms->loaded && fsms->loaded->size() == 1);
        EXPECT_EQ(fsms->loaded->front()->ActiveStateName, "Hunt");
        EXPECT_TRUE(fsms->loaded->front()->StringVars.empty());
        ASSERT_NE(tile->loaded, nullptr);
        EXPECT_EQ(tile->loaded->WorldRotW, 0.5f);
        EXPECT_EQ(engine::fsm::Globals::Get<int>("Round"), 5);
        ASSERT_TRUE(serializer->loadedData);
        auto data = serializer->loadedData->shared<TestGameData>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Phase, 3);
        // We saved phase 2 with an objective, so phase 3 and an empty objective can only come from
        // the file of the runtime.
        EXPECT_FALSE(data->Objective.has_value());
    }
}

}  // namespace
}  // namespace Qor::Tests
