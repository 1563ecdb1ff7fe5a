// Machines from a scene file: transitions, FINISHED, events sent from an entry, global
// transitions, enabling and disabling, inspection, and copies made by Instantiate.

#include "FsmTest.h"

namespace fsm_test {
namespace {

using engine::fsm::Machine;
using engine::fsm::MachineComponent;
using ::testing::ElementsAre;

class FlowTest : public FsmTest {
protected:
    // The base SetUp must come first, because it registers the types and sets the resource root
    // that loading needs. Load runs a frame in which start states are entered, so the journal is
    // cleared afterwards and each test sees only the hooks it causes itself.
    void SetUp() override {
        FsmTest::SetUp();
        Load("Flow");
        Journal().clear();
    }
    Machine& door() { return MachineAt("Door"); }
};

TEST_F(FlowTest, TakesTransitionsByEventAndIgnoresOthers) {
    EXPECT_TRUE(door().IsRunning());
    EXPECT_EQ(door().activeStateName(), "Closed");
    EXPECT_EQ(door().activeStateIndex(), 0);

    door().SendEvent(Ev("CLOSE"));  // Closed has no transition on CLOSE
    // Sending by string does not create an event id for an unknown name, which the last check of
    // this test confirms by finding none.
    door().SendEvent("NEVER-NAMED-ANYWHERE");
    EXPECT_EQ(door().activeStateName(), "Closed");

    door().SendEvent(Ev("OPEN"));
    EXPECT_EQ(door().activeStateName(), "Opening");
    EXPECT_THAT(Journal(), ElementsAre("exit closed", "enter opening"));
    EXPECT_FALSE(engine::fsm::EventId::Find("NEVER-NAMED-ANYWHERE").has_value());
}

TEST_F(FlowTest, StateTakesFinishedWhenAllItsActionsHaveFinished) {
    door().SendEvent(Ev("OPEN"));
    // The Wait must end between 0.4 s and 0.6 s after the entry: the first step is too short for
    // it, and the second brings the total to 0.6 s.
    world.StepSeconds(0.4);
    EXPECT_EQ(door().activeStateName(), "Opening");  // the Wait still runs
    world.StepSeconds(0.2);
    EXPECT_EQ(door().activeStateName(), "Open");
    EXPECT_TRUE(door().FindVariable("opened")->Get<bool>());
}

TEST_F(FlowTest, EventSentFromOnEnterIsHandledAfterTheWholeEntry) {
    door().SendEvent(Ev("SHOUT"));
    // Both probes entered before the state was left, and the sent event beat FINISHED although
    // every action of the state had finished.
    EXPECT_THAT(Journal(),
                ElementsAre("exit closed", "enter first", "enter second", "exit first", "exit second", "enter echoed"));
    EXPECT_EQ(door().activeStateName(), "Echoed");
}

TEST_F(FlowTest, GlobalTransitionLeavesAnyState) {
    door().SendEvent(Ev("SHOUT"));
    // SHOUT has already carried the door on to Echoed, so RESET is taken from there. The next test
    // takes it from Opening, which covers a second source state.
    door().SendEvent(Ev("RESET"));
    EXPECT_EQ(door().activeStateName(), "Closed");
}

TEST_F(FlowTest, ActionsPersistAcrossEntriesOfTheirState) {
    auto* probe = dynamic_cast<Probe*>(door().FindState("Closed")->action(0));
    ASSERT_NE(probe, nullptr);
    door().SendEvent(Ev("OPEN"));
    door().SendEvent(Ev("RESET"));
    door().SendEvent(Ev("OPEN"));
    door().SendEvent(Ev("RESET"));
    // The three entries are the one made while the scene loaded and one for each of the two
    // RESETs. Clearing the journal in SetUp does not touch this counter, and the pointer stays
    // valid because leaving the state keeps the action.
    EXPECT_EQ(probe->entries, 3);
}

TEST_F(FlowTest, MachineWithRestartOnEnableStartsAgainWhenEnabled) {
    Machine& lamp = MachineAt("Lamp");
    auto* component = lamp.component();
    lamp.SendEvent(Ev("ON"));
    ASSERT_EQ(lamp.activeStateName(), "On");
    Journal().clear();

    // Disabling leaves the active state at once, so its exit hook runs here without waiting for a
    // frame.
    component->setEnabled(false);
    EXPECT_THAT(Journal(), ElementsAre("exit on"));
    EXPECT_FALSE(lamp.IsRunning());
    lamp.SendEvent(Ev("OFF"));  // ignored while disabled

    component->setEnabled(true);
    EXPECT_EQ(lamp.activeStateName(), "Off");
    // The journal was not cleared in between, so "exit on" is still the entry from disabling and
    // only "enter off" is new. The start state is entered once, and the ignored OFF has left no
    // trace.
    EXPECT_THAT(Journal(), ElementsAre("exit on", "enter off"));
}

TEST_F(FlowTest, DisabledMachineWithoutRestartPausesAndIgnoresEvents) {
    door().SendEvent(Ev("OPEN"));
    door().component()->setEnabled(false);
    world.StepSeconds(1.0);  // no updates: the Wait does not run out
    // This event is dropped and not kept for later. Had it been queued, the machine would go to
    // Closed when enabled again and would not reach Open.
    door().SendEvent(Ev("RESET"));
    EXPECT_EQ(door().activeStateName(), "Opening");

    door().component()->setEnabled(true);
    // The second spent disabled did not count towards the Wait, which still needs time after
    // enabling. 0.6 s is enough for it, as in the test of FINISHED above.
    world.StepSeconds(0.6);
    EXPECT_EQ(door().activeStateName(), "Open");
}

TEST_F(FlowTest, MachineOnAnInactiveObjectIgnoresEvents) {
    // The machine is held by reference, so the test need not look its object up by path while that
    // object is inactive.
    Machine& d = door();
    d.component()->gameObject()->SetActive(false);
    d.SendEvent(Ev("OPEN"));
    EXPECT_EQ(d.activeStateName(), "Closed");
    d.component()->gameObject()->SetActive(true);
    d.SendEvent(Ev("OPEN"));
    EXPECT_EQ(d.activeStateName(), "Opening");
}

TEST_F(FlowTest, InspectsMachinesStatesAndActionsInOrder) {
    // Machines come in component order, Other first and Button second. The test of instantiated
    // machines below relies on this when it takes index 1.
    auto machines = engine::fsm::MachinesOf(*engine::GameObject::Find("Panel/Button"));
    ASSERT_EQ(machines.size(), 2u);
    EXPECT_EQ(machines[0]->name(), "Other");
    EXPECT_EQ(machines[1]->name(), "Button");
    world.StepSeconds(0.1);
    EXPECT_EQ(machines[1]->activeStateName(), "Down");  // the panel pressed it

    const engine::fsm::State* shout = door().FindState("Shout");
    ASSERT_NE(shout, nullptr);
    // The index is zero-based in authored order, so 3 is the fourth state; Closed has index 0.
    EXPECT_EQ(shout->index(), 3);
    std::vector<std::string> types;
    for (const auto& a : shout->actions()) types.push_back(a->typeName());
    EXPECT_THAT(types, ElementsAre("Probe", "SendEvent", "Probe"));
    EXPECT_EQ(door().FindState("Nowhere"), nullptr);
}

TEST_F(FlowTest, InstantiatedMachinesPointAtTheCopiedObjects) {
    engine::GameObject* panel = engine::GameObject::Find("Panel");
    auto originalButton = engine::fsm::MachinesOf(*engine::GameObject::Find("Panel/Button"))[1];
    // The original panel has to make its own press before the copy exists. Restart then puts the
    // original button back to Up, so if it were Down at the end, the press could only have come
    // from the copied panel.
    world.StepSeconds(0.1);
    originalButton->Restart();  // back to Up
    ASSERT_EQ(originalButton->activeStateName(), "Up");

    engine::GameObject* copy = engine::Instantiate(panel);
    world.StepSeconds(0.1);  // the copies start, and the copied panel presses
    // The path Panel/Button names the original, so the copied button is reached through the
    // transform of the copy.
    auto copiedButton = engine::fsm::MachinesOf(*copy->transform()->Find("Button")->gameObject())[1];
    EXPECT_EQ(copiedButton->activeStateName(), "Down");
    // The original staying in Up proves that the copied panel sends its event to the copied
    // button.
    EXPECT_EQ(originalButton->activeStateName(), "Up");

    // Variables that held objects of the copied tree hold the copies; others stay.
    Machine& copied = copy->GetComponent<MachineComponent>()->machine();
    EXPECT_EQ(copied.name(), "Panel");
    EXPECT_EQ(copied.FindVariable("button")->Get<engine::Ref<engine::GameObject>>().get(), copiedButton->owner());
    // The variable holds the first machine component of the copied button, which is Other. It is
    // therefore compared through the owner and not with the component of copiedButton, which is
    // the second one.
    EXPECT_EQ(copied.FindVariable("buttonFsm")->Get<engine::Ref<engine::Component>>().get(),
              copiedButton->owner()->GetComponent<MachineComponent>());
    // Lamp lies outside the copied tree, so the list in the copy still refers to the original
    // object.
    EXPECT_EQ(copied.FindVariable("lamps")->GetAt<engine::Ref<engine::GameObject>>(0).get(),
              engine::GameObject::Find("Lamp"));
}

TEST_F(FlowTest, ObjectVariablesReferToObjectsOfTheFile) {
    Machine& panel = MachineAt("Panel");
    engine::GameObject* button = engine::GameObject::Find("Panel/Button");
    EXPECT_EQ(panel.FindVariable("button")->Get<engine::Ref<engine::GameObject>>().get(), button);
    // The first component of the variable's type: the button's first machine.
    EXPECT_EQ(panel.FindVariable("buttonFsm")->Get<engine::Ref<engine::Component>>().get(),
              button->GetComponent<MachineComponent>());
    // The kind of an object variable includes its component type in brackets, and that type also
    // decides what Set accepts.
    EXPECT_EQ(panel.FindVariable("buttonFsm")->KindName(), "object (StateMachine)");
    const engine::fsm::Variable* lamps = panel.FindVariable("lamps");
    ASSERT_EQ(lamps->size(), 2u);
    EXPECT_EQ(lamps->GetAt<engine::Ref<engine::GameObject>>(0).get(), engine::GameObject::Find("Lamp"));
    // The second slot is empty but keeps its place: the list still has size 2, and reading the
    // slot gives null.
    EXPECT_EQ(lamps->GetAt<engine::Ref<engine::GameObject>>(1).get(), nullptr);
    // An object variable refuses a component of another type.
    EXPECT_FALSE(panel.FindVariable("buttonFsm")->Set(button->transform()));
}

}  // namespace
}  // namespace fsm_test
