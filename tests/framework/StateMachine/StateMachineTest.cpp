// The behaviour state machine: explicitly bound handlers, per-frame calls, multi-frame
// transitions, overlapping changes, and the errors of a machine that is not set up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/StateMachine/StateMachineBehaviour.h"

namespace {

enum class Mood { Idle = 0, Walk = 1, Run = 2 };
// Only has the value 0, the same as Mood::Idle, so a machine set up for Mood must tell the two
// apart by type and not by number.
enum class Other { Only };

}  // namespace

// The unnamed namespace is closed around these specialisations, because a template can be
// specialised only from a scope that encloses it.
template <>
struct engine::EnumNames<Mood> {
    static constexpr std::pair<Mood, std::string_view> entries[] = {
        {Mood::Idle, "Idle"}, {Mood::Walk, "Walk"}, {Mood::Run, "Run"}};
};
template <>
struct engine::EnumNames<Other> {
    static constexpr std::pair<Other, std::string_view> entries[] = {{Other::Only, "Only"}};
};
namespace {

using ::testing::ElementsAre;

class Walker : public StateMachineBehaviour {
public:
    void Bind() {
        // Handlers are bound one by one, and a state may lack any of them: Idle has no exit, Walk
        // no enter and Run no update. Running this again on a live machine stops its transition
        // and leaves it without a current state.
        Initialize<Mood>()
            .Enter(Mood::Idle, &Walker::Idle_Enter)
            .Update(Mood::Idle, &Walker::Idle_Update)
            .Update(Mood::Walk, &Walker::Walk_Update)
            .LateUpdate(Mood::Walk, &Walker::Walk_LateUpdate)
            .FixedUpdate(Mood::Walk, &Walker::Walk_FixedUpdate)
            .Exit(Mood::Walk, &Walker::Walk_Exit)
            .Enter(Mood::Run, &Walker::Run_Enter);
    }

    void Idle_Enter() { calls.push_back("Idle_Enter"); }
    void Idle_Update() { calls.push_back("Idle_Update"); }
    void Walk_Update() { calls.push_back("Walk_Update"); }
    void Walk_LateUpdate() { calls.push_back("Walk_LateUpdate"); }
    // Counted instead of listed, so the exact call lists in the tests do not depend on how many
    // fixed steps a frame holds.
    void Walk_FixedUpdate() { ++fixedUpdates; }
    // Takes two frames to stop walking.
    engine::Routine Walk_Exit() {
        calls.push_back("Walk_Exit begins");
        // Each wait ends the handler's turn for this frame. The transition stays open until the
        // routine finishes, so Run_Enter cannot come before "Walk_Exit ends".
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        calls.push_back("Walk_Exit ends");
    }
    void Run_Enter() { calls.push_back("Run_Enter"); }

    std::vector<std::string> calls;
    int fixedUpdates = 0;
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = engine::GameObject::Create("Walker");
        // The engine sits on the same object as the behaviour, which passes its state changes on
        // to it; the last test shows what happens when it is absent.
        machine = go->AddComponent<StateMachineEngine>();
        walker = go->AddComponent<Walker>();
        walker->Bind();
    }

    engine::testing::HeadlessWorld world;
    StateMachineEngine* machine = nullptr;
    Walker* walker = nullptr;
};

TEST_F(StateMachineTest, EntersAtOnceAndUpdatesOnlyTheCurrentState) {
    // Binding handlers selects no state, so the optional stays empty until the first change.
    EXPECT_FALSE(walker->GetState<Mood>().has_value());
    walker->ChangeState(Mood::Idle);
    EXPECT_THAT(walker->calls, ElementsAre("Idle_Enter"));  // at once, inside the call
    EXPECT_EQ(walker->GetState<Mood>(), Mood::Idle);
    world.Step();
    walker->ChangeState(Mood::Walk);  // Idle's exit is the default one
    // Two frames in Walk give two pairs, each with Update before LateUpdate. Walk has no enter
    // handler, so nothing is listed between Idle_Update and the first Walk_Update.
    world.Step(2);
    EXPECT_THAT(walker->calls,
                ElementsAre("Idle_Enter", "Idle_Update", "Walk_Update", "Walk_LateUpdate", "Walk_Update", "Walk_LateUpdate"));
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateDoesNothing) {
    walker->ChangeState(Mood::Idle);
    walker->ChangeState(Mood::Idle);
    EXPECT_THAT(walker->calls, ElementsAre("Idle_Enter"));
}

TEST_F(StateMachineTest, DuringATransitionOnlyFixedUpdateRuns) {
    walker->ChangeState(Mood::Walk);
    world.Step();
    walker->calls.clear();
    walker->ChangeState(Mood::Run);
    EXPECT_TRUE(machine->isInTransition());
    // Taken after the change has begun, so any growth comes from fixed steps that ran during the
    // transition.
    const int fixedBefore = walker->fixedUpdates;
    world.Step(1);
    EXPECT_THAT(walker->calls, ElementsAre("Walk_Exit begins"));  // no Walk_Update meanwhile
    EXPECT_GT(walker->fixedUpdates, fixedBefore);                  // but the fixed steps go on
    // Two more frames carry the exit past its second wait; the enter handler follows and the
    // transition closes.
    world.Step(2);
    EXPECT_THAT(walker->calls, ElementsAre("Walk_Exit begins", "Walk_Exit ends", "Run_Enter"));
    EXPECT_FALSE(machine->isInTransition());
    EXPECT_EQ(walker->GetState<Mood>(), Mood::Run);
}

// Changes asked for during a transition are queued and judged only when their turn comes. The
// second change to Run then finds Run already current and falls away, while the change to Idle
// still goes ahead, so each handler appears once.
TEST_F(StateMachineTest, OverlappingChangesNeverEnterOrExitAStateTwice) {
    walker->ChangeState(Mood::Walk);
    walker->calls.clear();
    walker->ChangeState(Mood::Run);   // Walk's exit takes two frames
    walker->ChangeState(Mood::Run);   // the same target again: dropped when its turn comes
    walker->ChangeState(Mood::Idle);  // waits, then leaves Run
    world.Step(4);
    // How many updates Idle gets depends on how many of the four frames are left after the
    // transitions, so they are taken out before the order is compared.
    std::erase(walker->calls, "Idle_Update");
    EXPECT_THAT(walker->calls, ElementsAre("Walk_Exit begins", "Walk_Exit ends", "Run_Enter", "Idle_Enter"));
    EXPECT_EQ(walker->GetState<Mood>(), Mood::Idle);
}

TEST_F(StateMachineTest, ATransitionStoppedWithItsObjectLetsLaterChangesThrough) {
    walker->ChangeState(Mood::Walk);
    walker->ChangeState(Mood::Run);  // Walk's exit takes two frames
    walker->ChangeState(Mood::Idle);  // queued behind it
    // One frame leaves the exit between its two waits, so the object is switched off in the middle
    // of it.
    world.Step();
    walker->gameObject()->SetActive(false);  // stops the transition mid-exit
    walker->gameObject()->SetActive(true);
    EXPECT_FALSE(machine->isInTransition());
    walker->calls.clear();
    // The machine is still in Walk, since the stopped change never reached Run. The exit therefore
    // starts again from its beginning instead of going on where it was cut off.
    walker->ChangeState(Mood::Run);
    // Three frames cover the two-frame exit. Had the queued change survived, Idle_Enter would
    // follow Run_Enter in the list.
    world.Step(3);
    EXPECT_THAT(walker->calls, ElementsAre("Walk_Exit begins", "Walk_Exit ends", "Run_Enter"))
        << "the dropped change to Idle is not carried out later";
    EXPECT_EQ(walker->GetState<Mood>(), Mood::Run);
    EXPECT_FALSE(machine->isInTransition());
}

TEST_F(StateMachineTest, InitializeDuringATransitionStopsItAndTheNewStatesWork) {
    walker->ChangeState(Mood::Walk);
    walker->ChangeState(Mood::Run);  // Walk's exit takes two frames
    world.Step();
    walker->Bind();  // new mappings while the transition holds the old ones
    EXPECT_FALSE(machine->isInTransition());
    // Binding anew forgets the current state as well, so the machine stands as it did before its
    // first change.
    EXPECT_FALSE(walker->GetState<Mood>().has_value());
    walker->calls.clear();
    // Long enough for the old two-frame exit to have finished, so an empty list shows that neither
    // its rest nor Run_Enter ran.
    world.Step(3);
    EXPECT_THAT(walker->calls, ElementsAre()) << "the stopped transition enters nothing";
    walker->ChangeState(Mood::Idle);
    world.Step();
    EXPECT_EQ(walker->GetState<Mood>(), Mood::Idle);
    EXPECT_THAT(walker->calls, ElementsAre("Idle_Enter", "Idle_Update"));
}

TEST_F(StateMachineTest, MisuseIsLoggedWithTheMachinesErrors) {
    engine::testing::LogCapture& log = world.log();
    // An engine on which Initialize was never called refuses the change and returns false.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<StateMachineEngine>();
    EXPECT_FALSE(bare->ChangeState(Mood::Idle));
    EXPECT_TRUE(log.Has(engine::LogType::Error,
                        "States have not been configured, please call initialized before trying to set state"));

    // No entry in the names table has the value 7, so the message shows the number in place of a
    // name.
    EXPECT_FALSE(walker->ChangeState(static_cast<Mood>(7)));
    EXPECT_TRUE(log.Has(engine::LogType::Error,
                        "No state with the name 7 can be found. Please make sure you are called the correct type the "
                        "statemachine was initialized with"));
    EXPECT_FALSE(machine->ChangeState(Other::Only));  // a value of another enumeration

    auto* lonely = engine::GameObject::Create("Lonely")->AddComponent<Walker>();
    // Binding without an engine on the object does not stop the test; the refusal shows in the
    // return value of ChangeState and in the log.
    lonely->Bind();
    EXPECT_FALSE(lonely->ChangeState(Mood::Idle));
    EXPECT_TRUE(log.Has(engine::LogType::Error,
                        "Please make sure StateMachineEngine is also present on any StateMachineBehaviour objects"));
}

}  // namespace
