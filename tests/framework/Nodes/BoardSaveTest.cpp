// The board in the binary save: a board with changed tiles, nodes and machines is saved, loaded
// into a freshly loaded board and comes back the same; mono's BinaryFormatter reads the file into
// C# classes of the records' names and members (interop/BoardInterop.cs).

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/support/ExternalProgram.h"
#include "../Common/Serialization/SaveFixture.h"
#include "BoardWorld.h"
#include "engine/fsm/Machine.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Camera/MapBounds.h"
#include "framework/Common/Nodes/HighlightPool.h"
#include "framework/Common/Serialization/FsmSerializer.h"
#include "framework/Common/Serialization/GameSerializer.h"

namespace Qor::Tests {
namespace {

namespace fs = std::filesystem;
using Common::GameSerializer;

// Tests share three steps: change the board, save it, then reload the scene and load the save into
// it. Comparing against a reloaded scene shows that the state came from the file and was not
// simply left over.
class BoardSave : public BoardWorld {
protected:
    void SetUp() override {
        // The serializer lives on the persistent root, as the game's does, so a scene load keeps it.
        engine::GameObject* root = engine::GameObject::Create("Serializer");
        engine::DontDestroyOnLoad(root);
        root->AddComponent<TestGameSerializer>();
        LoadBoard();
        host->Step(2);  // the nodes' machine serializers are added, then register
    }
    // The serializer is reached through static calls, so its state is cleared for the next test.
    void TearDown() override { GameSerializer::Reset(); }

    engine::fsm::Machine& MachineOf(const std::string& node) { return NodeAt(node)->Fsm()->machine(); }

    // Puts the board into a state with a distinct case for each saved value. Hall and Study are
    // revealed, Garden is also moved and turned, and Kitchen is left alone as the control.
    // Explore1 is revealed and then hidden, so being visible and having been revealed differ.
    // Item1 is never revealed, but its machine changes.
    void ChangeTheBoard() {
        TileAt("Hall")->Reveal(false, false);
        TileAt("Study")->Reveal(true, true);
        Common::MapTile* garden = TileAt("Garden");
        garden->transform()->SetPositionAndRotation({3, -1.5f, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
        garden->Reveal(false, false);

        BoardTestNode* search = NodeAt("Search1");
        search->Reveal(false, false);
        search->transform()->setPosition({-1.5f, 0.5f, -0.1f});
        // The highlight is white here, while the load test expects a green one, which shows that
        // the colour does not come from the save.
        Common::HighlightPool::HighlightNode(search, 0, false, [search](Common::GameViewHighlight* h) {
            search->Highlight = h;
            h->InitializeHighlight(search->NodeSprite(), engine::Color(1, 1, 1, 1));
        });
        BoardTestNode* explore = NodeAt("Explore1");
        explore->Reveal(false, false);
        explore->Hide(false);

        engine::fsm::Machine& item = MachineOf("Item1");
        // The event takes the machine from Idle to Clicked. The variables are set afterwards, to
        // values that differ from their defaults.
        item.SendEvent("NODE_CLICKED");
        item.FindVariable(engine::fsm::VariableType::Bool, "searched")->Set(true);
        item.FindVariable(engine::fsm::VariableType::Int, "clicks")->Set(3);
        item.FindVariable(engine::fsm::VariableType::String, "label")->Set(std::string("opened"));
        host->headless().StepSeconds(0.6);  // the fades end
    }

    void SaveAndWait() {
        GameSerializer::Save();
        host->Step(3);
        // The wait uses the real clock because the loop steps no frames: the file is written
        // outside them, and the host's own clock stands still meanwhile. The deadline turns a
        // write that never ends into a failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (GameSerializer::IsWriting()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the save file was never written";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        host->Step(4);
    }

    void LoadIntoAFreshBoard() {
        LoadBoard();
        host->Step(2);
        // Guards the comparison: if Search1 were already visible, the later checks would prove
        // nothing about the load.
        ASSERT_FALSE(NodeAt("Search1")->IsVisible()) << "a fresh board";
        bool done = false, loaded = false;
        // Load returns whether it has started, and the callback brings the result some frames
        // later. Two flags are kept so that a failed load ends the loop early and is still
        // reported as a failure.
        ASSERT_TRUE(GameSerializer::Load([&](bool ok) {
            done = true;
            loaded = ok;
        }));
        for (int i = 0; i < 30 && !done; ++i) host->Step(1);
        ASSERT_TRUE(done && loaded);
        host->Step(1);
    }
};

TEST_F(BoardSave, ALoadEndsWithTheViewAlreadyBackOnTheMap) {
    ChangeTheBoard();
    SaveAndWait();
    LoadBoard();
    host->Step(2);
    Common::CameraController::SnapCameraTo({40, 0, 0});  // far off the map
    // Filled inside the callback, so it holds the focal point at the very moment the load ends. It
    // also serves as the sign that the load is over.
    std::optional<glm::vec3> atTheEnd;
    ASSERT_TRUE(GameSerializer::Load([&](bool) { atTheEnd = Common::CameraController::FocalPoint()->position(); }));
    for (int i = 0; i < 30 && !atTheEnd; ++i) host->Step(1);
    ASSERT_TRUE(atTheEnd);
    EXPECT_TRUE(Common::MapBounds::Contains(*atTheEnd)) << "at once, not by a spring on later frames";
}

TEST_F(BoardSave, ASavedBoardLoadsIntoAFreshSceneTheSame) {
    ChangeTheBoard();
    SaveAndWait();
    LoadIntoAFreshBoard();

    EXPECT_TRUE(TileAt("Hall")->IsVisible());
    EXPECT_TRUE(TileAt("Study")->IsVisible());
    EXPECT_FALSE(TileAt("Kitchen")->IsVisible());
    EXPECT_EQ(TileAt("Garden")->transform()->position(), glm::vec3(3, -1.5f, 0));
    // The dot product of two unit quaternions is 1 when they are the same rotation, so one
    // comparison covers all four components within rounding.
    EXPECT_NEAR(glm::dot(TileAt("Garden")->transform()->rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))),
                1.0f, 1e-5f);

    BoardTestNode* search = NodeAt("Search1");
    EXPECT_TRUE(search->IsVisible());
    // ChangeTheBoard revealed the node without its hook and this node belongs to a new scene, so
    // the single call counted here was made by the load.
    EXPECT_EQ(search->reveals, 1) << "revealed with its hook, without a fade";
    EXPECT_FLOAT_EQ(search->GetComponent<engine::SpriteRenderer>()->color().a, 1.0f);
    EXPECT_EQ(search->transform()->position(), glm::vec3(-1.5f, 0.5f, -0.1f));
    ASSERT_TRUE(search->Highlight);
    host->headless().StepSeconds(0.5);  // the highlight fades in
    // Green and one order below the node: the load had the highlight set up anew, not with the
    // white used before the save.
    EXPECT_EQ(search->Highlight->HighlightRenderer->color(), engine::Color(0.2f, 0.75f, 0.2f, 1));
    EXPECT_EQ(search->Highlight->HighlightRenderer->sortingOrder(), search->SortingOrder() - 1);
    BoardTestNode* explore = NodeAt("Explore1");
    EXPECT_FALSE(explore->IsVisible());
    EXPECT_TRUE(explore->HasBeenRevealed());
    EXPECT_FALSE(NodeAt("Item1")->HasBeenRevealed());

    engine::fsm::Machine& item = MachineOf("Item1");
    EXPECT_TRUE(item.IsRunning());
    EXPECT_EQ(item.activeStateName(), "Clicked");
    EXPECT_TRUE(item.FindVariable(engine::fsm::VariableType::Bool, "searched")->Get<bool>());
    EXPECT_EQ(item.FindVariable(engine::fsm::VariableType::Int, "clicks")->Get<int>(), 3);
    EXPECT_EQ(item.FindVariable(engine::fsm::VariableType::String, "label")->Get<std::string>(), "opened");
    // A machine nobody touched comes back in its first state, so Item1's record was not applied to
    // it.
    EXPECT_EQ(MachineOf("Search1").activeStateName(), "Idle");
}

TEST_F(BoardSave, TwoMachinesOfOneNameKeepTheirSavedStatesApart) {
    // A second machine named like the first, on the same node: each record goes back to its own.
    BoardTestNode* node = NodeAt("Item1");
    auto* second = node->gameObject()->AddComponent<engine::fsm::MachineComponent>();
    second->machine().CopyDefinitionFrom(node->Fsm()->machine());
    second->machine().Start();
    auto* serializer = node->GetComponent<Common::FsmSerializer>();
    // The old serializer was added before the second machine existed. It is replaced by a new one
    // that takes in both, and destroyed at once so that the two are never on the node together.
    engine::DestroyImmediate(serializer);
    serializer = node->gameObject()->AddComponent<Common::FsmSerializer>();
    host->Step(1);
    ASSERT_EQ(serializer->IndexOfFSM(&second->machine()), 1);

    second->machine().SendEvent("NODE_CLICKED");
    const Common::SavedFsmList saved = serializer->Save();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->ActiveStateName, "Idle");
    EXPECT_EQ(saved[1]->ActiveStateName, "Clicked");

    // Both machines move on; the load puts each back into its own saved state.
    node->Fsm()->machine().SendEvent("NODE_CLICKED");
    second->machine().SendEvent("NODE_CLICKED");
    // Save hands out the serializer's own record objects and uses them again on the next save, so
    // the load is given copies that it does not share.
    Common::SavedFsmList copy;
    for (const auto& r : saved) copy.push_back(std::make_shared<Common::SavedFsm>(*r));
    serializer->Load(copy);
    serializer->StartFSMs();
    // The first machine was Clicked just before the load and is back to Idle, while the second is
    // Clicked as saved. Matching by name alone could not tell the two apart.
    EXPECT_EQ(node->Fsm()->machine().activeStateName(), "Idle");
    EXPECT_EQ(second->machine().activeStateName(), "Clicked");
}

// A stopped machine has no active state, so its record carries the index -1, and StartFSMs must
// not start it. Its variables are restored all the same.
TEST_F(BoardSave, AStoppedMachineIsSavedWithoutStateAndStaysStoppedAfterALoad) {
    engine::fsm::Machine& machine = MachineOf("Explore1");
    machine.Stop();
    auto* serializer = NodeAt("Explore1")->GetComponent<Common::FsmSerializer>();
    const Common::SavedFsmList saved = serializer->Save();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->ActiveStateName, "");
    EXPECT_EQ(saved[0]->ActiveStateIndex, -1);
    EXPECT_EQ(serializer->Save()[0], saved[0]) << "the same record objects on every save";

    // A record of a machine that has lost a variable since: the rest is restored, with a warning
    // (load warnings are written by builds with assertions only).
    auto record = std::make_shared<Common::SavedFsm>(*saved[0]);
    auto gone = std::make_shared<Common::SavedFsmInt>();
    gone->Name = "removed";
    gone->Value = 9;
    // Makes two saved int variables against the machine's one, which gives both the count warning
    // and the one for the name not found.
    record->IntVars.push_back(gone);
    record->IntVars[0] = std::make_shared<Common::SavedFsmInt>(*record->IntVars[0]);
    record->IntVars[0]->Value = 5;
    host->log().Clear();
    serializer->Load({record});
    serializer->StartFSMs();
    EXPECT_FALSE(machine.IsRunning());
    EXPECT_EQ(machine.FindVariable(engine::fsm::VariableType::Int, "clicks")->Get<int>(), 5);
#ifdef NDEBUG
    constexpr bool kWritesLoadWarnings = false;
#else
    constexpr bool kWritesLoadWarnings = true;
#endif
    EXPECT_EQ(host->log().Contains("Int Variable counts do not match. Current: 1, Saved: 2"), kWritesLoadWarnings);
    EXPECT_EQ(host->log().Contains("Unable to find int variable: removed"), kWritesLoadWarnings);
}

TEST_F(BoardSave, MonosBinaryFormatterReadsTheBoardRecords) {
    const auto mono = vor::test::MonoTools::Find();
    if (!mono) GTEST_SKIP() << "mono (mcs and mono) is not installed: board save interop is not tested here";
    engine::testing::TempDir dir;
    const fs::path logFile = dir.path() / "log.txt";
    const fs::path exe = dir.path() / "VorGame.exe";  // the assembly our library name points at
    const fs::path records = fs::path(VOR_TEST_DATA) / "Common" / "Serialization" / "interop" / "SaveRecords.cs";
    const fs::path source = fs::path(VOR_TEST_DATA) / "Nodes" / "interop" / "BoardInterop.cs";
    // The shared record classes and the board's own dump program are compiled together into one
    // assembly.
    ASSERT_EQ(mono->Compile({records, source}, exe, logFile), 0) << vor::test::ReadFile(logFile);

    ChangeTheBoard();
    SaveAndWait();
    ASSERT_EQ(mono->Run(exe, {"dump", GameSerializer::kFilePath()}, logFile), 0) << vor::test::ReadFile(logFile);
    const std::string log = vor::test::ReadFile(logFile);
    // A sample of the dump, worked out from ChangeTheBoard. A node's last figure is whether it was
    // ever revealed: 1 for the hidden Explore1, 0 for Item1. Garden's last four are its quaternion
    // with w at the end: a quarter turn about z gives sin 45° and cos 45°, both 0.707.
    const char* expected[] = {
        "FSM Map/Nodes/Explore1 0 Node FSM Idle 0 b:searched=0 i:clicks=0 s:label=unsearched\n",
        "FSM Map/Nodes/Item1 0 Node FSM Clicked 1 b:searched=1 i:clicks=3 s:label=opened\n",
        "NODE Map/Nodes/Search1 Map/Nodes/Search1 1 1 -1.5 0.5 -0.1 1\n",
        "NODE Map/Nodes/Explore1 Map/Nodes/Explore1 0 0 0 -1 -0.1 1\n",
        "NODE Map/Nodes/Item1 Map/Nodes/Item1 0 0 2 1 -0.1 0\n",
        "TILE Map/Tiles/Garden - 1 3 -1.5 0 0 0 0.707 0.707\n",
        "TILE Map/Tiles/Kitchen - 0 -2 -1 0 0 0 0 1\n",
        "TILE Map/Tiles/Study - 1 0 1 0 0 0 0 1\n",
    };
    // Each entry ends in a newline, so a record with anything more after the expected text does
    // not match. The order of the records is left open.
    for (const char* line : expected) EXPECT_NE(log.find(line), std::string::npos) << line << "in:\n" << log;
}

}  // namespace
}  // namespace Qor::Tests
