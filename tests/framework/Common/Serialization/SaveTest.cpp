// The save road: the record filled at once under the lock, written on a worker, the cloud slot
// updated after the write; globals as positional copies; the registrations.

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "SaveFixture.h"
#include "engine/fsm/Globals.h"
#include "framework/Common/Serialization/SaveTicks.h"

namespace Qor::Tests {
namespace {

using namespace std::chrono_literals;
using Common::GameSerializer;

// Save() fills the record before it returns, so the first checks read memory with no frame run in
// between. The later ones read the file back from disk. The board's names and values that are not
// set here come from the fixture.
TEST_F(SaveTest, ASaveFillsTheRecordAtOnceAndWritesItTwoFramesLater) {
    StartSerializer();
    RegisterBoard();
    world.clock().SetWall(std::chrono::sys_days{std::chrono::year{2027} / 3 / 14} + 9h);
    serializer->data->Phase = 2;
    serializer->data->Objective = "Find the key";

    GameSerializer::Save();
    // One snapshot of this frame, holding the serializers' own records.
    const auto record = GameSerializer::GetSerializedGame();
    // No frame runs between Save() and this line, so the clock still gives the wall time that the
    // save stamped.
    EXPECT_EQ(record->Timestamp, Common::LocalTicks(world.clock().WallNow()));
    ASSERT_NE(record->NodeSaveData.find("Board/Hall"), nullptr);
    // Addresses are compared, so an equal copy would fail: the record shares the node's object,
    // and a later change to node->record shows in it as well.
    EXPECT_EQ(record->NodeSaveData.find("Board/Hall")->get(), node->record.get());
    EXPECT_EQ(record->GameSpecificData.shared<TestGameData>(), serializer->data);
    world.Step(2);
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "the write is queued at the third frame";

    StepUntilSaved();
    auto stored = GameSerializer::getSaveDataFromFile(SaveFile());
    // Two checks come before the double dereference: the read itself can fail, and a read that
    // succeeds can still hold a null game.
    ASSERT_TRUE(stored.ok()) << stored.error().message;
    ASSERT_NE(*stored, nullptr);
    const auto& game = **stored;
    EXPECT_EQ(game.SaveGUID, std::string(GameSerializer::kDefaultSaveGUID));
    EXPECT_EQ(game.ScenarioName, "");
    EXPECT_EQ(game.Timestamp, record->Timestamp);

    const Common::SavedFsmList* machines = game.FSMSaveData.find("Board/Scenario");
    ASSERT_TRUE(machines && machines->size() == 1);
    const Common::SavedFsm& story = *machines->front();
    EXPECT_EQ(story.ActiveStateName, "Round 2");
    EXPECT_EQ(story.ActiveStateIndex, 3);
    // The sizes are asserted first because the lines below index element 0 of each list.
    ASSERT_TRUE(story.BoolVars.size() == 1 && story.IntVars.size() == 1 && story.StringVars.size() == 1);
    EXPECT_TRUE(story.BoolVars[0]->Value);
    EXPECT_EQ(story.IntVars[0]->Value, -4);
    EXPECT_EQ(story.StringVars[0]->Name, "Leader");
    // A string variable without a value must come back as no value, which is not the same as an
    // empty string.
    EXPECT_FALSE(story.StringVars[0]->Value.has_value());

    // The map hands out base-class pointers. The cast gives null if reading the file had built a
    // plain node record, and MonsterId would be lost with it.
    auto hall = std::dynamic_pointer_cast<TestSavedNode>(*game.NodeSaveData.find("Board/Hall"));
    ASSERT_NE(hall, nullptr) << "a game's node record keeps its class";
    EXPECT_EQ(hall->MonsterId, 17);
    EXPECT_TRUE(hall->Visible);
    EXPECT_EQ(hall->WorldX, 1.5f);

    const auto* t1 = game.TileSaveData.find("Board/Tiles/T1");
    // The first test covers a missing entry, the second an entry that holds a null record.
    ASSERT_TRUE(t1 && *t1);
    EXPECT_TRUE((*t1)->Visible);
    EXPECT_EQ((*t1)->WorldRotW, 1.0f);
    EXPECT_FALSE((*t1)->Name.has_value()) << "a tile's name is kept in memory only";

    const auto& globals = *game.GlobalVariables;
    ASSERT_EQ(globals.BoolVars.size(), 1u);
    EXPECT_EQ(globals.BoolVars[0]->Name, "IsHorrorStep");
    EXPECT_TRUE(globals.BoolVars[0]->Value);
    ASSERT_EQ(globals.IntVars.size(), 2u);
    EXPECT_EQ(globals.IntVars[1]->Name, "TotalThreat");
    EXPECT_EQ(globals.IntVars[1]->Value, 7);
    ASSERT_EQ(globals.StringVars.size(), 1u);
    EXPECT_EQ(globals.StringVars[0]->Value, "Ann");

    // This object was built from the file and is not serializer->data, so its values are compared
    // and not its address.
    auto data = game.GameSpecificData.shared<TestGameData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Phase, 2);
    EXPECT_EQ(data->Objective, "Find the key");
}

// The first save succeeds so that there is a file to keep; the second is made to fail through the
// serializer's unwritable flag. A log listener looks into the failing write while it is still
// running.
TEST_F(SaveTest, TheWorkerWritesUnderTheLockAndAFailedWriteKeepsThePreviousSave) {
    StartSerializer();
    RegisterBoard();
    auto* cloud = Object("Cloud")->AddComponent<FakeCloud>();
    cloud->signedIn = cloud->canSync = true;
    GameSerializer::Save();
    StepUntilSaved();
    const auto before = ReadFile(SaveFile());
    // Without this check, two empty reads would compare equal further down and prove nothing.
    ASSERT_FALSE(before.empty());

    // The failure is logged from inside the write: note the thread, and whether the save lock
    // was held then (another thread asking for the record must wait).
    std::thread::id writer;
    bool lockHeld = false;
    // Kept outside the callback on purpose. A future from std::async waits for its task when it is
    // destroyed, so a local one would wait for GetSerializedGame() while the writer still holds
    // the lock that call needs, and neither would go on.
    std::future<void> probe;
    const auto listener = engine::Log::AddListener([&](const engine::LogEntry& entry) {
        // Other log entries must be passed over: they would overwrite the writer's thread id and
        // the probe with values from the wrong moment.
        if (entry.type != engine::LogType::Exception || entry.message.find("Unable to write the save file") == std::string::npos)
            return;
        writer = std::this_thread::get_id();
        // launch::async forces a thread of its own. A deferred task would not run during the wait,
        // and wait_for would report deferred instead of timeout.
        probe = std::async(std::launch::async, [] { (void)GameSerializer::GetSerializedGame(); });
        // A timeout means that the probe is still blocked after 50 ms, so the lock was held while
        // the failure was logged. The probe finishes once the worker lets go.
        lockHeld = probe.wait_for(50ms) == std::future_status::timeout;
    });
    serializer->unwritable = true;
    GameSerializer::Save();
    StepUntilSaved();
    // Removed before the first ASSERT that follows, since a failing ASSERT returns at once and the
    // listener refers to locals of this function.
    engine::Log::RemoveListener(listener);
    // A default-made future is not valid, so this tells whether the listener ever met the expected
    // message.
    ASSERT_TRUE(probe.valid()) << "the failed write was not logged as an exception";
    probe.wait();

    EXPECT_NE(writer, std::this_thread::get_id()) << "the file is written on a worker";
    EXPECT_TRUE(lockHeld) << "the worker writes under the save lock";
    EXPECT_EQ(ReadFile(SaveFile()), before) << "the previous save stays whole";
    EXPECT_FALSE(GameSerializer::IsWriting());
    // One sync belongs to the good save and one to the failed save.
    EXPECT_EQ(cloud->syncs.size(), 2u) << "the cloud update still follows a failed write";
    EXPECT_FALSE(cloud->writingDuringSync);
}

TEST_F(SaveTest, TheFileIsReplacedWholeNeverRewrittenInPlace) {
    StartSerializer();
    RegisterBoard();
    GameSerializer::Save();
    StepUntilSaved();
    const auto first = ReadFile(SaveFile());
    // A second name for the first file: a write in place would change what it shows.
    const std::filesystem::path link = SaveFile().string() + ".first";
    // A hard link has to be on the same file system as its target, so it is put beside the save
    // file and counts as one of the directory's entries below.
    std::filesystem::create_hard_link(SaveFile(), link);

    // Changes the content, so that the second file can be told from the first.
    node->record->WorldX = -3.0f;
    GameSerializer::Save();
    StepUntilSaved();
    EXPECT_EQ(ReadFile(link), first) << "the new save went to a new file, renamed into place";
    EXPECT_NE(ReadFile(SaveFile()), first);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path())) ++files;
    // The two entries are the save file and the ".first" link; a leftover temporary file would
    // make three.
    EXPECT_EQ(files, 2u) << "no temporary file is left behind";
}

// The second Save() comes one frame after the first, before the first has written its file, so two
// requests are pending together.
TEST_F(SaveTest, SavesInQuickSuccessionEachWriteThenEachUpdateTheCloudSlot) {
    StartSerializer();
    RegisterBoard();
    auto* cloud = Object("Cloud")->AddComponent<FakeCloud>();
    cloud->signedIn = cloud->canSync = true;

    GameSerializer::Save();
    world.Step();
    node->record->WorldX = 9.0f;
    GameSerializer::Save();  // fills the same record again
    StepUntilSaved();

    // Two saves give two syncs of the same slot; they are not merged into one.
    EXPECT_EQ(cloud->syncs, (std::vector<std::string>(2, std::string(GameSerializer::kDefaultSaveGUID))));
    EXPECT_FALSE(cloud->writingDuringSync) << "no cloud update starts while a write is queued or running";
    auto stored = GameSerializer::getSaveDataFromFile(SaveFile());
    ASSERT_TRUE(stored.ok() && *stored);
    // The file that remains must hold the later value, whichever of the two writes it came from.
    EXPECT_EQ((*(*stored)->NodeSaveData.find("Board/Hall"))->WorldX, 9.0f);
}

// The file write does not depend on the cloud: it happens even when the slot is not updated.
TEST_F(SaveTest, WithoutCloudSyncTheSlotIsLeftAlone) {
    StartSerializer();
    auto* cloud = Object("Cloud")->AddComponent<FakeCloud>();
    cloud->signedIn = true;  // signed in, but the cloud identity is not ready
    GameSerializer::Save();
    StepUntilSaved();
    EXPECT_TRUE(cloud->syncs.empty());
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_F(SaveTest, GlobalsArePositionalCopiesOfTheRuntimesLists) {
    using engine::fsm::Globals;
    StartSerializer();  // no registrations: empty groups, globals and game data still saved
    Globals::Declare<int>("Round", 1);
    Globals::Declare<bool>("Fire", false);

    GameSerializer::Save();
    auto record = GameSerializer::GetSerializedGame();
    EXPECT_TRUE(record->FSMSaveData.empty() && record->NodeSaveData.empty() && record->TileSaveData.empty());
    EXPECT_NE(record->GameSpecificData.shared<TestGameData>(), nullptr);
    // Taken once and read again after later saves, which works because Save() refills this same
    // object instead of replacing it.
    auto& globals = *record->GlobalVariables;
    EXPECT_TRUE(globals.StringVars.empty()) << "a kind without globals is left as it was";
    ASSERT_EQ(globals.IntVars.size(), 1u);
    // Copies the pointer, not the value, so it can show later whether the list still holds the
    // same element.
    const auto firstRound = globals.IntVars[0];
    StepUntilSaved();

    // Set changes a value but not the number of globals. The list stays at length 1, and the
    // element seen through firstRound turns from 1 to 4.
    Globals::Set<int>("Round", 4);
    GameSerializer::Save();
    EXPECT_EQ(globals.IntVars[0], firstRound) << "a list of the same length is refreshed in place";
    EXPECT_EQ(firstRound->Value, 4);
    StepUntilSaved();

    // Declare makes the runtime's list two long against one in the record, so the whole list is
    // rebuilt and even "Round" gets a new element.
    Globals::Declare<int>("Aggression", 2);
    GameSerializer::Save();
    ASSERT_EQ(globals.IntVars.size(), 2u);
    EXPECT_NE(globals.IntVars[0], firstRound) << "a list of another length is made anew";
    EXPECT_EQ(globals.IntVars[1]->Name, "Aggression");
    EXPECT_EQ(globals.IntVars[1]->Value, 2);
    ASSERT_EQ(globals.BoolVars.size(), 1u);
    EXPECT_FALSE(globals.BoolVars[0]->Value);
    StepUntilSaved();
}

// Registration goes by object, so both twins are accepted. They clash in the record, which is
// keyed by full name.
TEST_F(SaveTest, TwoObjectsOfOneFullNameAreReportedAndTheFirstKeepsItsEntry) {
    StartSerializer();
    engine::GameObject* board = Object("Board");
    std::vector<FakeNodeSerializer*> twins;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* twin = engine::GameObject::Create("Twin");
        twin->transform()->SetParent(board->transform(), false);
        auto* s = twin->AddComponent<FakeNodeSerializer>();
        s->record = std::make_shared<Common::SavedNode>();
        s->record->Visible = i == 0;
        GameSerializer::RegisterNode(s);
        twins.push_back(s);
    }
    GameSerializer::Save();
    StepUntilSaved();
    EXPECT_TRUE(world.log().Has(engine::LogType::Error,
                                "Two saved objects share the full name Board/Twin: only the first is saved"));
    const auto record = GameSerializer::GetSerializedGame();
    ASSERT_TRUE(record->NodeSaveData.contains("Board/Twin"));
    EXPECT_EQ(*record->NodeSaveData.find("Board/Twin"), twins[0]->record);
}

// A second registration for an object is refused for each kind, but only the FSM and tile kinds
// log an error.
TEST_F(SaveTest, RegistrationsAreOnePerObjectAndKind) {
    StartSerializer();
    auto* first = Object("Board/A")->AddComponent<FakeFsmSerializer>();
    // The same path is asked for twice to get two components on one object, which is why the
    // refused one still counts as registered below.
    auto* second = Object("Board/A")->AddComponent<FakeFsmSerializer>();
    EXPECT_FALSE(GameSerializer::IsRegistered(first));
    GameSerializer::RegisterFsm(first);
    GameSerializer::RegisterFsm(second);
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "Trying to add duplicate of serializer on Board/A"));
    EXPECT_TRUE(GameSerializer::IsRegistered(second)) << "registrations are by object";

    auto* tileA = Object("Board/T")->AddComponent<FakeTileSerializer>();
    auto* tileB = Object("Board/T")->AddComponent<FakeTileSerializer>();
    GameSerializer::RegisterTile(tileA);
    GameSerializer::RegisterTile(tileB);
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "Trying to add duplicate of serializer on Board/T"));

    auto* nodeA = Object("Board/N")->AddComponent<FakeNodeSerializer>();
    auto* kept = Object("Board/M")->AddComponent<FakeNodeSerializer>();
    GameSerializer::RegisterNode(nodeA);
    GameSerializer::RegisterNode(nodeA);
    GameSerializer::RegisterNode(kept);
    // The two errors are those for Board/A and Board/T; registering nodeA twice added none.
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 2u) << "a second node registration is ignored silently";
    EXPECT_TRUE(GameSerializer::IsRegistered(nodeA));
    // The cast names the serializer kind, which a bare nullptr could not do.
    EXPECT_FALSE(GameSerializer::IsRegistered(static_cast<Common::NodeSerializer*>(nullptr)));

    // Unregistering goes by object too: removing the first component's entry also ends the
    // registration seen through the second.
    GameSerializer::UnregisterFsm(first);
    EXPECT_FALSE(GameSerializer::IsRegistered(second));
    engine::DestroyImmediate(nodeA->gameObject());  // a serializer unregisters when destroyed
    GameSerializer::Save();
    auto record = GameSerializer::GetSerializedGame();
    EXPECT_EQ(record->NodeSaveData.size(), 1u);
    EXPECT_TRUE(record->NodeSaveData.contains("Board/M"));
    EXPECT_EQ(record->TileSaveData.size(), 1u);
    StepUntilSaved();

    GameSerializer::Reset();
    GameSerializer::Save();
    // The pointer was taken before Reset(), yet it shows the emptied groups, because the next
    // Save() cleared and refilled the same record.
    EXPECT_TRUE(record->NodeSaveData.empty() && record->TileSaveData.empty() && record->FSMSaveData.empty());
    // Lets the queued write finish before the fixture is torn down.
    StepUntilSaved();
}

}  // namespace
}  // namespace Qor::Tests
