/*
 * Drives a two-state machine by hand and checks its callbacks through a journal of strings. The
 * two fixture states and the change callback each append a line, so one comparison shows both
 * which callbacks ran and in what order. A test assigns CurrentState to start the machine, calls
 * Update once per step and clears the journal between steps. Timed transitions also need one frame
 * of the headless world beforehand, because that frame sets the time each Update counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Utils/StateMachine.h"

using namespace VelmoraNet::Utils;

namespace {

// A machine Idle -> Run -> Idle whose actions write into a journal.
class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        idle = fsm.AddActionState("Idle", Note("enter Idle"), Note("update Idle"), Note("exit Idle"));
        run = fsm.AddActionState("Run", Note("enter Run"), Note("update Run"), Note("exit Run"));
        fsm.OnStateChanged = Note("changed");
    }
    // The closure owns a copy of the text but reaches the journal through the fixture, so it must
    // not outlive the test object.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    engine::testing::HeadlessWorld world;
    StateMachine fsm{"M"};
    ActionStatePtr idle, run;
    std::vector<std::string> journal;
};

TEST_F(StateMachineTest, ATransitionRunsExitChangedEnterAndTheNewUpdateWaitsAStep) {
    bool go = false;
    // The condition reads go by reference, so flipping the variable later changes the answer
    // without a new transition.
    fsm.AddTransition(idle, run, [&] { return go; });
    fsm.CurrentState = idle;

    fsm.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"update Idle"}));
    EXPECT_FALSE(fsm.FirstUpdate());

    go = true;
    journal.clear();
    // The old state's update runs before the condition is asked, which is why "update Idle" comes
    // first. "update Run" has to wait for the next call.
    fsm.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"update Idle", "exit Idle", "changed", "enter Run"}));
    EXPECT_EQ(fsm.CurrentState, run);
    EXPECT_EQ(fsm.PreviousState, idle);
    EXPECT_TRUE(fsm.FirstUpdate());

    journal.clear();
    fsm.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"update Run"}));
    EXPECT_FALSE(fsm.FirstUpdate()) << "cleared once the new state's update action ran";
}

TEST_F(StateMachineTest, TheFirstApplicableTransitionInOrderWinsAndOthersAreNotAsked) {
    auto third = fsm.AddActionState("Third");
    int askedForeign = 0;
    // The counter would reach 1 if this condition were ever asked.
    fsm.AddTransition(run, idle, [&] { return ++askedForeign > 0; });  // start does not match
    fsm.AddTransition(idle, run, [] { return true; });
    fsm.AddTransition(idle, third, [] { return true; });
    fsm.CurrentState = idle;
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState, run);
    EXPECT_EQ(askedForeign, 0) << "a condition is not called when the start state does not match";
}

TEST_F(StateMachineTest, AnyStateTransitionNeverReentersItsTarget) {
    // This overload takes no start state. The condition stays true, so only the rule about the
    // target keeps Run from being entered again on the second step.
    fsm.AddTransition(run, [] { return true; });
    fsm.CurrentState = idle;
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState, run);
    EXPECT_EQ(fsm.PreviousState, nullptr) << "from any state: no previous state";
    journal.clear();
    fsm.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"update Run"})) << "not taken while in Run";
}

TEST_F(StateMachineTest, DisabledOrUnstartedMachinesDoNothing) {
    fsm.AddTransition(idle, run, [] { return true; });
    // The transition would be taken at once, so only the absent current state holds the machine
    // still.
    fsm.Update();  // no current state yet
    EXPECT_TRUE(journal.empty());
    fsm.CurrentState = idle;
    fsm.Enabled = false;
    fsm.Update();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.CurrentState, idle);
}

TEST_F(StateMachineTest, DebugLineNamesMachineAndStates) {
    fsm.IsDebug = true;
    fsm.AddTransition(idle, run, [] { return true; });
    fsm.CurrentState = idle;
    fsm.Update();
    EXPECT_TRUE(world.log().Has(engine::LogType::Log, "FSM M : Idle -> Run"));
}

TEST_F(StateMachineTest, TimedTransitionFiresAfterItsDurationInTheStartState) {
    fsm.AddTransition(idle, run, 0.5f);
    fsm.CurrentState = idle;
    world.Step();  // a frame sets the frame time (1/60 s)
    // 29 / 60 is about 0.483 s, just under the limit.
    for (int i = 0; i < 29; ++i) fsm.Update();
    EXPECT_EQ(fsm.CurrentState, idle) << "29 frames are less than 0.5 s";
    // Two more updates bring the time to 31 / 60, about 0.517 s. Thirty float additions of 1/60
    // might land just short of 0.5, so the test does not depend on that step.
    fsm.Update();
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState, run);
}

TEST_F(StateMachineTest, TheTimeInStateStartsAgainWhenTheOwnerSetsTheStateOrResets) {
    fsm.AddTransition(idle, run, 0.5f);
    fsm.CurrentState = run;
    world.Step();  // a frame sets the frame time (1/60 s)
    for (int i = 0; i < 20; ++i) fsm.Update();  // 1/3 s in Run, which has no timed transition
    fsm.CurrentState = idle;
    // Counted together, 20 + 20 frames would be 0.667 s and would fire the transition; Idle alone
    // has only 0.333 s.
    for (int i = 0; i < 20; ++i) fsm.Update();
    EXPECT_EQ(fsm.CurrentState, idle) << "the time spent in Run does not count for Idle";
    fsm.Reset();
    // Reset dropped the transition, so it has to be added again, while the machine is still in
    // Idle.
    fsm.AddTransition(idle, run, 0.5f);
    for (int i = 0; i < 20; ++i) fsm.Update();
    EXPECT_EQ(fsm.CurrentState, idle) << "a reset starts the time again";
    // 20 + 11 frames make about 0.517 s since the reset.
    for (int i = 0; i < 11; ++i) fsm.Update();
    EXPECT_EQ(fsm.CurrentState, run);
}

TEST_F(StateMachineTest, ResetEmptiesTheListsButKeepsTheCurrentState) {
    fsm.AddTransition(idle, run, [] { return true; });
    fsm.CurrentState = idle;
    fsm.Reset();
    EXPECT_TRUE(fsm.States().empty());
    // The fixture still holds the Idle state, so its update action runs although the machine no
    // longer lists it. The transition that was always true is gone.
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState, idle);
    EXPECT_EQ(journal, (std::vector<std::string>{"update Idle"}));
}

}  // namespace
