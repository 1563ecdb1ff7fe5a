// Events beyond one machine: delayed events and their handles, objects, named machines,
// broadcasts; and the runtime's guard against machines that never pause.

#include "FsmTest.h"

namespace fsm_test {
namespace {

using engine::fsm::EventTarget;
using engine::fsm::Machine;
using engine::fsm::ObjectRef;

class EventsTest : public FsmTest {
protected:
    // A machine that goes from A to B on GO.
    Machine& TwoStates(const std::string& name) {
        Machine& m = NewMachine(name);
        auto& a = m.AddState("A");
        auto& b = m.AddState("B");
        // B gets no transition of its own, so a machine that has reached B stays there. Its active
        // state name therefore shows whether GO has arrived, and a second GO changes nothing.
        a.AddTransition(Ev("GO"), b);
        return m;
    }
};

TEST_F(EventsTest, DelayedEventIsDeliveredUnlessCancelled) {
    Machine& kept = TwoStates("Kept");
    Machine& cancelled = TwoStates("Cancelled");
    // The first frame starts both machines in A, so they are running when the events are
    // scheduled.
    world.Step();
    auto delivered = kept.SendEventDelayed(Ev("GO"), 0.5f);
    auto dropped = cancelled.SendEventDelayed(Ev("GO"), 0.5f);
    EXPECT_TRUE(delivered.IsPending());
    dropped.Cancel();

    // The two steps lie on either side of the 0.5 s delay: 0.45 s is too early, and 0.45 + 0.1 =
    // 0.55 s is past it. The 0.05 s margin is three frames of 1/60 s.
    world.StepSeconds(0.45);
    EXPECT_EQ(kept.activeStateName(), "A");
    EXPECT_FALSE(delivered.WasSent());
    world.StepSeconds(0.1);
    EXPECT_EQ(kept.activeStateName(), "B");
    EXPECT_TRUE(delivered.WasSent());
    EXPECT_FALSE(delivered.IsPending());

    EXPECT_EQ(cancelled.activeStateName(), "A");
    EXPECT_FALSE(dropped.WasSent());
    EXPECT_TRUE(dropped.WasCancelled());
    dropped.Cancel();  // harmless twice
}

TEST_F(EventsTest, StoppingAMachineCancelsTheEventsItDelayed) {
    Machine& m = TwoStates("M");
    world.Step();
    auto pending = m.SendEventDelayed(Ev("GO"), 0.1f);
    m.Stop();
    // Starting again matters for the proof. A running machine in A would take a leftover GO and
    // move to B, so staying in A shows that the event was cancelled and not merely ignored by a
    // stopped machine.
    m.Start();
    world.StepSeconds(0.3);
    EXPECT_EQ(m.activeStateName(), "A");
    EXPECT_TRUE(pending.WasCancelled());
}

TEST_F(EventsTest, DelayedEventToADestroyedMachineIsDropped) {
    Machine& m = TwoStates("M");
    world.Step();
    auto pending = engine::fsm::SendEventDelayed(m, Ev("GO"), 0.1f);
    engine::Destroy(m.owner());
    world.StepSeconds(0.3);
    // The owner has been destroyed, so from here only the handle is asked and the reference m is
    // left alone.
    EXPECT_FALSE(pending.WasSent());
}

TEST_F(EventsTest, SendsToObjectsNamedMachinesAndEveryMachine) {
    Machine& a1 = TwoStates("First");
    Machine& sender = TwoStates("Sender");
    auto* go = a1.owner();
    auto* second = go->AddComponent<engine::fsm::MachineComponent>();
    // Second gets the states and transitions of First and sits on the same object. It is renamed
    // after the copy so that an event addressed by machine name can tell the two apart.
    second->machine().CopyDefinitionFrom(a1);
    second->machine().SetName("Second");
    Machine& elsewhere = TwoStates("Elsewhere");
    world.Step();

    sender.SendEvent(EventTarget::ToMachine(ObjectRef::Of(go), "Second"), Ev("GO"));
    EXPECT_EQ(a1.activeStateName(), "A");
    EXPECT_EQ(second->machine().activeStateName(), "B");

    // Second is already in B and has no way out, so this GO shows only on First. Elsewhere staying
    // in A proves that the event does not spread past the object.
    sender.SendEvent(EventTarget::ToObject(ObjectRef::Of(go)), Ev("GO"));
    EXPECT_EQ(a1.activeStateName(), "B");
    EXPECT_EQ(elsewhere.activeStateName(), "A");

    // By now only Sender and Elsewhere are still in A. The first broadcast moves Elsewhere alone,
    // and the second, without the exclusion, reaches Sender too.
    sender.SendEvent(EventTarget::BroadcastAll(/*excludeSelf=*/true), Ev("GO"));
    EXPECT_EQ(elsewhere.activeStateName(), "B");
    EXPECT_EQ(sender.activeStateName(), "A");
    sender.SendEvent(EventTarget::BroadcastAll(), Ev("GO"));
    EXPECT_EQ(sender.activeStateName(), "B");
}

TEST_F(EventsTest, MachineSwitchingStatesForeverIsStoppedWithAnError) {
    Machine& m = NewMachine("Loop");
    auto& a = m.AddState("A");
    auto& b = m.AddState("B");
    // Neither state has actions, so each is finished as soon as it is entered and the machine
    // would go A, B, A without end in one frame. An even number of switches leads back to A, which
    // fits the limit of 1000 and the state named in the message.
    a.AddTransition(engine::fsm::EventId::Finished(), b);
    b.AddTransition(engine::fsm::EventId::Finished(), a);
    world.Step();
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "FSM Loop: more than 1000 transitions without a pause; stopped in state A"});
    // The guard halts the switching but does not end the machine, which still counts as running.
    // The unchanged error count after another frame shows that the loop does not resume.
    EXPECT_TRUE(m.IsRunning());
    world.Step();  // the next frame does not go on with it
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace fsm_test
