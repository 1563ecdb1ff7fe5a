// Save and restore: a machine's active state and its bool, int and string variables, and the
// globals, captured and put back into a freshly loaded scene.

#include "FsmTest.h"

namespace fsm_test {
namespace {

using engine::fsm::Globals;
using engine::fsm::Machine;
using engine::fsm::RestoreResult;
using ::testing::ElementsAre;

class SaveTest : public FsmTest {};

TEST_F(SaveTest, RestoresActiveStateAndVariablesIntoAFreshScene) {
    Globals::Declare<int>("Round", 1);
    Globals::Declare<std::string>("Scenario", "none");
    Globals::Declare<float>("Speed", 0.5f);
    Load("Save");
    Machine& story = MachineAt("Map/Story");
    story.SendEvent(Ev("NEXT"));
    story.FindVariable("visits")->Set(3);
    story.FindVariable("seen")->Set(true);
    story.FindVariable("note")->Set("found the key");
    story.FindVariable("speed")->Set(9.0f);
    Globals::Set<int>("Round", 6);
    Globals::Set<std::string>("Scenario", "Manor");
    Globals::Set<float>("Speed", 3.0f);

    const auto saved = engine::fsm::Capture(story);
    const auto savedGlobals = engine::fsm::CaptureGlobals();
    EXPECT_EQ(saved.name, "Story");
    EXPECT_EQ(saved.activeStateName, "Middle");
    EXPECT_EQ(saved.activeStateIndex, 1);
    ASSERT_EQ(saved.bools.size(), 1u);  // the bool list is not a bool variable
    EXPECT_EQ(saved.ints.size(), 1u);
    EXPECT_EQ(saved.strings.size(), 1u);

    Load("Save");  // single mode: a fresh scene, its machine already running in Intro
    Globals::ResetToAuthored();
    Machine& fresh = MachineAt("Map/Story");
    ASSERT_NE(&fresh, &story);
    ASSERT_EQ(fresh.activeStateName(), "Intro");
    Journal().clear();

    const auto report = engine::fsm::Restore(fresh, saved);
    EXPECT_EQ(report.state, RestoreResult::Restored);
    EXPECT_TRUE(report.missingVariables.empty());
    EXPECT_TRUE(engine::fsm::RestoreGlobals(savedGlobals).empty());
    EXPECT_FALSE(fresh.IsRunning());  // the caller starts it once everything is back
    fresh.Start();

    EXPECT_EQ(fresh.activeStateName(), "Middle");
    EXPECT_THAT(Journal(), ElementsAre("exit intro", "enter middle"));  // the saved state is entered anew
    EXPECT_EQ(fresh.FindVariable("visits")->Get<int>(), 3);
    EXPECT_TRUE(fresh.FindVariable("seen")->Get<bool>());
    EXPECT_EQ(fresh.FindVariable("note")->Get<std::string>(), "found the key");
    EXPECT_FLOAT_EQ(fresh.FindVariable("speed")->Get<float>(), 1.0f);  // floats are not saved
    EXPECT_EQ(Globals::Get<int>("Round"), 6);
    EXPECT_EQ(Globals::Get<std::string>("Scenario"), "Manor");
    EXPECT_FLOAT_EQ(Globals::Get<float>("Speed"), 0.5f);

    fresh.Restart();  // the restored state stays the start state
    EXPECT_EQ(fresh.activeStateName(), "Middle");
}

TEST_F(SaveTest, RestoreFindsTheStateByNameAndUsesTheIndexAsACheck) {
    Load("Save");
    Machine& m = MachineAt("Map/Story");
    struct Case {
        const char* name;
        int index;
        RestoreResult result;
        const char* start;
    };
    const Case cases[] = {
        {"End", 2, RestoreResult::Restored, "End"},
        {"End", 0, RestoreResult::IndexMismatch, "End"},
        {"Gone", 1, RestoreResult::StateNotFound, "End"},  // the start state stays
        {"", -1, RestoreResult::Stopped, "End"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.RestoreActiveState(c.name, c.index), c.result);
        EXPECT_FALSE(m.IsRunning());
        EXPECT_EQ(m.startState()->name(), c.start);
    }
}

TEST_F(SaveTest, MachineStoppedBeforeItsFirstFrameStaysStopped) {
    auto loaded = engine::SceneManager::LoadScene("Save");
    ASSERT_TRUE(loaded.ok());
    Machine& m = MachineAt("Map/Story");
    EXPECT_EQ(m.RestoreActiveState("", -1), RestoreResult::Stopped);
    world.Step(2);
    EXPECT_FALSE(m.IsRunning());
    EXPECT_EQ(m.activeStateIndex(), -1);
    EXPECT_EQ(m.activeStateName(), "");
}

TEST_F(SaveTest, RestoreReportsVariablesTheMachineNoLongerHas) {
    Load("Save");
    Machine& m = MachineAt("Map/Story");
    engine::fsm::MachineSnapshot saved;
    saved.activeStateName = "Intro";
    saved.activeStateIndex = 0;
    saved.ints = {{"visits", 2}, {"seen", 1}};  // "seen" is a bool now
    saved.strings = {{"gone", "x"}};
    const auto report = engine::fsm::Restore(m, saved);
    EXPECT_EQ(report.missingVariables, (std::vector<std::string>{"seen", "gone"}));
    EXPECT_EQ(m.FindVariable("visits")->Get<int>(), 2);
    EXPECT_FALSE(m.FindVariable("seen")->Get<bool>());
}

}  // namespace
}  // namespace fsm_test
