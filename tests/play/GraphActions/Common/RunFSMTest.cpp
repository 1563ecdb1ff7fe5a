// RunFSM: a template run as a sub-machine while its state is active.

#include "play/GraphActions/Common/RunFSM.h"

#include "tests/play/GraphActions/ActionWorld.h"

namespace actions_test {
namespace {

using engine::fsm::EventId;

// Runs a host machine whose state "Run" holds the action, and a sub-machine the action makes from
// a template file. Events sent to the host pass down to the sub-machine; when that finishes, the
// action sends "SUB DONE" on the host, which moves it to "After". SetUp must write the template
// before it loads the scene, because loading runs the first frame and the host enters "Run" there.
// Each test therefore begins with the sub-machine already waiting.
class RunFSMTest : public ActionWorld {
protected:
    void SetUp() override {
        // Waits for "GO", then finishes; "PING" bumps its counter.
        WriteResource("Templates/Sub.json", R"({"type": "MachineTemplate", "machine": {
          "name": "Sub", "variables": [{"name": "count", "type": "int", "value": 0}],
          "states": [
            {"name": "Wait", "transitions": [{"event": "GO", "to": "Done"}, {"event": "PING", "to": "Ping"}]},
            {"name": "Ping", "actions": [{"type": "SetIntValue", "intVariable": {"var": "count"}, "intValue": 99}],
             "transitions": [{"event": "FINISHED", "to": "Wait"}]},
            {"name": "Done", "actions": [{"type": "FinishFSM"}]}]}})");
        // The override starts "count" at 4 instead of the template's 0. "LEAVE" has a target of
        // its own, so leaving early can be told from finishing.
        LoadObjects(R"([{"name": "Host", "components": [{"type": "StateMachine", "machine": {
          "name": "Host", "variables": [{"name": "id", "type": "int", "value": 0}],
          "states": [
            {"name": "Run", "actions": [{"type": "RunFSM",
               "fsmTemplateControl": {"template": "Templates/Sub",
                                      "overrides": [{"name": "count", "type": "int", "value": 4}]},
               "storeID": {"var": "id"}, "finishEvent": "SUB DONE"}],
             "transitions": [{"event": "SUB DONE", "to": "After"}, {"event": "LEAVE", "to": "Away"}]},
            {"name": "After"}, {"name": "Away"}]}}]}])");
    }

    // Looked up again on each call, so it gives the new host after a test loads another scene.
    engine::fsm::Machine& host() { return MachineAt("Host"); }
    RunFSM* run() { return ActionAt<RunFSM>(host(), "Run"); }
};

TEST_F(RunFSMTest, RunsTheTemplateUnderThisMachineUntilItFinishes) {
    ASSERT_NE(run(), nullptr);
    engine::fsm::Machine* sub = run()->RunMachine();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->owner(), host().owner());
    EXPECT_EQ(sub->activeStateName(), "Wait");
    EXPECT_EQ(sub->FindVariable("count")->Get<int>(), 4);
    EXPECT_EQ(host().FindVariable("id")->Get<int>(), run()->fsmTemplateControl.ID());

    host().SendEvent(EventId::Get("PING"));  // events of this machine reach the sub-machine
    // The host has no transition for "PING" and stays in "Run"; 99 in place of the override's 4
    // shows that the sub-machine took the event.
    EXPECT_EQ(sub->FindVariable("count")->Get<int>(), 99);
    EXPECT_EQ(host().activeStateName(), "Run");

    // "GO" is accepted just in "Wait", so this also relies on "Ping" having finished and gone back
    // there.
    host().SendEvent(EventId::Get("GO"));
    world.Step();
    EXPECT_TRUE(sub->IsFinished());
    EXPECT_EQ(host().activeStateName(), "After");
}

TEST_F(RunFSMTest, LeavingTheStateStopsTheSubMachineWithoutItsEvent) {
    engine::fsm::Machine* sub = run()->RunMachine();
    ASSERT_NE(sub, nullptr);
    // The sub-machine has no transition for "LEAVE"; it stops because the host leaves the state
    // that runs it.
    host().SendEvent(EventId::Get("LEAVE"));
    EXPECT_EQ(host().activeStateName(), "Away");
    EXPECT_FALSE(sub->IsRunning());
    world.Step(2);
    EXPECT_EQ(host().activeStateName(), "Away");
}

TEST_F(RunFSMTest, EachCopyOfTheMachineHasItsOwnSubMachineAndId) {
    engine::GameObject* copy = engine::Instantiate(engine::GameObject::Find("Host"));
    world.Step();
    // The copy's machine is taken from the object itself, since a lookup by the path "Host" is how
    // the original is found.
    engine::fsm::Machine& other = *engine::fsm::MachinesOf(*copy)[0];
    RunFSM* otherRun = ActionAt<RunFSM>(other, "Run");
    ASSERT_NE(otherRun->RunMachine(), nullptr);
    EXPECT_NE(otherRun->RunMachine(), run()->RunMachine());
    EXPECT_NE(otherRun->fsmTemplateControl.ID(), run()->fsmTemplateControl.ID());
    EXPECT_EQ(other.FindVariable("id")->Get<int>(), otherRun->fsmTemplateControl.ID());

    // Sent to the copy alone: the original must stay in "Run", which it would not if the two
    // shared a sub-machine.
    other.SendEvent(EventId::Get("GO"));
    world.Step();
    EXPECT_EQ(other.activeStateName(), "After");
    EXPECT_EQ(host().activeStateName(), "Run");
}

TEST_F(RunFSMTest, WithoutATemplateSendsItsEventAtOnce) {
    // Replaces the scene from SetUp with a host whose action names no template. The event goes out
    // on entry, so the host is in "After" once the first frame has run; run() still finds the
    // action, as it looks in the named state, active or not.
    LoadObjects(R"([{"name": "Host", "components": [{"type": "StateMachine", "machine": {
      "name": "Host", "states": [
        {"name": "Run", "actions": [{"type": "RunFSM", "finishEvent": "SUB DONE"}],
         "transitions": [{"event": "SUB DONE", "to": "After"}]}, {"name": "After"}]}}]}])");
    EXPECT_EQ(run()->RunMachine(), nullptr);
    EXPECT_EQ(host().activeStateName(), "After");
}

}  // namespace
}  // namespace actions_test
