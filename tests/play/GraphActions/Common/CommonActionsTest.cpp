// The common actions on a running game: the input-holding delay, restarting another machine,
// camera focus, sounds by clip name, flags, keys and the integer test.

#include "engine/audio/AudioClip.h"
#include "framework/Common/Camera/CameraController.h"
#include "play/GraphActions/Common/CameraFocusActions.h"
#include "play/GraphActions/Common/Delay.h"
#include "play/GraphActions/Common/FlagActions.h"
#include "play/GraphActions/Common/MachineActions.h"
#include "play/GraphActions/Common/PlaySound.h"
#include "play/GraphActions/Common/ValueActions.h"
#include "play/GraphActions/Vor/ConditionActions.h"
#include "tests/play/GraphActions/GameMachines.h"
#include "tests/support/SilentWav.h"

namespace actions_test {
namespace {

using engine::fsm::IntParam;
using Qor::Common::CameraController;
using Qor::Common::SoundID;

// Runs each action in a small machine built in code and reads the outcome from the name of the
// state that machine is in afterwards. An action's fields are set between Add and Start, because
// entering "Test" is what runs it. To try another setting, a test changes the fields and calls
// Restart, which enters "Test" again on the same machine. Time passes just in the world's steps,
// so what is checked straight after Start or Restart happened within that call. Warnings and
// errors are read from the fixture's log, which keeps earlier entries until it is cleared.
class CommonActionsTest : public GameMachines {};

TEST_F(CommonActionsTest, DelayHoldsBoardInputAtMostTwoSecondsAndFinishesAfterItsOwn) {
    world.StepSeconds(2.5);  // the start of the game holds nothing back any more
    auto& machine = NewMachine({});
    Add<Delay>(machine)->Seconds = 5.0f;
    machine.Start();
    // The action asks for 5 seconds, but the hold on input is cut to the cap while the machine
    // goes on waiting for the full time.
    EXPECT_FLOAT_EQ(GameController::InputDelay(), GameController::kMaxInputDelayInSeconds);
    world.StepSeconds(2.1);
    EXPECT_FALSE(GameController::InputDelay() > 0.0f);
    // 2.1 + 2.7 = 4.8 seconds, just short of 5, so the state is still active; the next 0.3 makes
    // 5.1 and ends it.
    world.StepSeconds(2.7);
    EXPECT_EQ(machine.activeStateName(), "Test");
    world.StepSeconds(0.3);
    EXPECT_EQ(machine.activeStateName(), "Finished");
}

TEST_F(CommonActionsTest, RestartFSMStartsAFinishedMachineAndTellsARunningOneToStart) {
    auto& target = NewMachine({}, "Target");
    // "Again" has no transition out, so a target that took START stays there and can be told from
    // one that ran from "Test" to "Finished".
    auto& again = target.AddState("Again");
    // A global transition applies in whatever state is active, so START works even though
    // "Finished" has no transition of its own.
    target.AddGlobalTransition(Ev("START"), again);
    target.Start();
    auto& restarter = NewMachine({});
    auto* restart = Add<RestartFSM>(restarter);
    restart->FsmToRestart = engine::Ref<engine::fsm::MachineComponent>(target.component());

    restarter.Start();  // running, in "Finished" since its state was empty
    EXPECT_EQ(target.activeStateName(), "Again");
    // Stopping the target makes the action take its other path: a target that isn't running is
    // started from its start state, not sent START, which would have led to "Again".
    target.Stop();
    restarter.Restart();
    EXPECT_TRUE(target.IsRunning());
    EXPECT_EQ(target.activeStateName(), "Finished");  // from its start state "Test", which finished at once
}

TEST_F(CommonActionsTest, FocusOnTheObjectsThatArePresentOrGoOnWithNone) {
    auto* a = engine::GameObject::Create("FocusA");
    a->transform()->setPosition({2.0f, 0.0f, 0.0f});
    auto* b = engine::GameObject::Create("FocusB");
    b->transform()->setPosition({4.0f, 2.0f, 0.0f});
    auto& machine = NewMachine({});
    auto* focus = Add<FocusCameraOnObjects>(machine);
    // With no duration the focus jumps, so the machine has finished when Start returns and no step
    // is needed.
    focus->Duration = 0.0f;
    focus->GameObjects = {engine::Ref<engine::GameObject>(a), engine::fsm::GameObjectParam(), engine::Ref<engine::GameObject>(b)};
    machine.Start();
    EXPECT_EQ(machine.activeStateName(), "Finished");
    // Halfway between (2, 0) and (4, 2) is (3, 1). The unset entry in the middle must be skipped:
    // counted as a point at the origin, it would pull x down to 2.
    const glm::vec3 focal = CameraController::FocalPoint()->position();
    EXPECT_FLOAT_EQ(focal.x, 3.0f);
    EXPECT_FLOAT_EQ(focal.y, 1.0f);

    focus->Duration = 0.5f;  // a move: finished when it ends
    focus->GameObjects = {engine::Ref<engine::GameObject>(a)};
    machine.Restart();
    EXPECT_EQ(machine.activeStateName(), "Test");
    world.StepSeconds(0.6);
    EXPECT_EQ(machine.activeStateName(), "Finished");

    // Duration is still 0.5 here, yet the machine finishes at once: with nothing to focus on there
    // is no move to wait for, just the log entry.
    focus->GameObjects = {engine::fsm::GameObjectParam()};
    machine.Restart();
    EXPECT_EQ(machine.activeStateName(), "Finished");
    EXPECT_TRUE(log.Contains("FocusCameraOnObjects: no object or position to focus on"));
}

TEST_F(CommonActionsTest, SoundIdsFromClipNames) {
    // The part of the clip name before the underscore picks the id; folders and the number after
    // it don't count, so "Audio/Single/UI/Button1_03" is looked up as "Button1". "Nothing_1" has
    // an underscore, but no sound name matches it.
    const std::pair<const char*, SoundID> cases[] = {
        {"Bladed_2", SoundID::Attack_Bladed},
        {"Audio/Single/UI/Button1_03", SoundID::UI_Button1},
        {"Open_01", SoundID::Explore_DoorOpen},  // the first name that contains it
        {"Bladed", SoundID::Invalid},            // no underscore: no name
        {"Nothing_1", SoundID::Invalid},
    };
    for (const auto& [clip, id] : cases) EXPECT_EQ(PlaySound::ResolveSoundID(clip), id) << clip;

    auto& machine = NewMachine({});
    auto* play = Add<PlaySound>(machine);
    // "Bladed" has no underscore, so it resolves to Invalid as in the table above. The action then
    // warns and still finishes, so a badly named clip doesn't hold up the machine.
    play->Clip = engine::AudioClip::FromBytes(vor_test::SilentWav(), "Bladed").value();
    machine.Start();
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "No valid sound id to play"));
    EXPECT_EQ(machine.activeStateName(), "Finished");
    play->Clip.reset();
    machine.Restart();
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "AudioClip is null."));
}

TEST_F(CommonActionsTest, AnUnsetSideIsTrueForTestIntAndFalseForCheckConditionNew) {
    struct Case {
        IntParam left, right;
        int op;
        bool testInt, checkNew;
    };
    // With both sides set the two actions agree: operator 0 holds for 3 and 2 but not for 2 and 3.
    // With one side unset the operator doesn't matter: TestInt sends its true event and
    // CheckConditionNew its false one.
    const Case cases[] = {{3, 2, 0, true, true}, {2, 3, 0, false, false}, {IntParam(), 3, 0, true, false},
                          {3, IntParam(), 4, true, false}, {3, 3, 7, false, false}};
    for (const Case& c : cases) {
        auto& a = NewMachine({"YES", "NO"});
        auto* test = Add<TestInt>(a);
        auto& b = NewMachine({"YES", "NO"});
        auto* check = Add<CheckConditionNew>(b);
        test->LeftSide = check->LeftSide = c.left;
        test->RightSide = check->RightSide = c.right;
        // The operator is kept as a plain number in the table and cast here, so a row can hold
        // whatever value it needs to try.
        test->Operator = check->Operator = static_cast<ConditionOperator>(c.op);
        test->TrueEvent = check->TrueEvent = Ev("YES");
        test->FalseEvent = check->FalseEvent = Ev("NO");
        a.Start();
        b.Start();
        EXPECT_EQ(a.activeStateName(), c.testInt ? "YES" : "NO") << "operator " << c.op;
        EXPECT_EQ(b.activeStateName(), c.checkNew ? "YES" : "NO") << "operator " << c.op;
    }
}

TEST_F(CommonActionsTest, FlagsAndKeys) {
    auto& machine = NewMachine({"SEEN"});
    machine.AddVariable<bool>("flag", true);
    machine.AddVariable<std::string>("key", "");
    auto* wait = Add<WaitForFlag>(machine);
    wait->boolVariable = machine.Bind<bool>("flag");
    wait->EventToFire = Ev("SEEN");
    machine.Start();
    EXPECT_EQ(machine.activeStateName(), "SEEN");  // already equal on entry

    auto& keys = NewMachine({});
    keys.AddVariable<std::string>("key", "");
    auto* store = Add<StoreKey>(keys);
    store->Key = LocalizationPacket("MSG_KEY");
    store->StoreResult = keys.Bind<std::string>("key");
    keys.Start();
    EXPECT_EQ(keys.FindVariable("key")->Get<std::string>(), "MSG_KEY");
    // Errors() returns the whole log's errors, so the log is emptied first to leave just those of
    // the two restarts below.
    log.Clear();
    store->Key = LocalizationPacket();
    keys.Restart();
    // The key is put back before the result is unbound, so each restart lacks exactly one field
    // and logs exactly one error, in this order.
    store->Key = LocalizationPacket("MSG_KEY");
    store->StoreResult = {};
    keys.Restart();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Key is required", "Result variable is required"}));
}

}  // namespace
}  // namespace actions_test
