// The runtime's standard actions, on machines built in code.

#include <set>

#include "FsmTest.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace fsm_test {
namespace {

using namespace engine::fsm;
using namespace engine::fsm::actions;

class StandardActionsTest : public FsmTest {
protected:
    // A machine with a state "Test" that leads to a state of each given event's name.
    Machine& WithOutcomes(std::initializer_list<const char*> events) {
        Machine& m = NewMachine("T");
        State& test = m.AddState("Test");
        // An event and the state it leads to share one name, so the active state name tells which
        // event an action sent. Test is added before the others and is the state the machine
        // starts in.
        for (const char* e : events) test.AddTransition(Ev(e), m.AddState(e));
        return m;
    }
    // The result is dereferenced unchecked, so the machine must have a state called Test, as those
    // from WithOutcomes do.
    State& test(Machine& m) { return *m.FindState("Test"); }
};

TEST_F(StandardActionsTest, SetValueWritesEachKind) {
    Machine& m = NewMachine("T");
    m.AddVariable<bool>("b", false);
    m.AddVariable<int>("i", 0);
    m.AddVariable<float>("f", 0.0f);
    m.AddVariable<std::string>("s", "");
    State& s = m.AddState("Set");
    auto* b = s.AddAction<SetBoolValue>();
    b->variable = m.Bind<bool>("b");
    b->value = true;
    auto* i = s.AddAction<SetIntValue>();
    i->variable = m.Bind<int>("i");
    i->value = 42;
    auto* f = s.AddAction<SetFloatValue>();
    f->variable = m.Bind<float>("f");
    f->value = 1.5f;
    auto* str = s.AddAction<SetStringValue>();
    str->variable = m.Bind<std::string>("s");
    str->value = m.Bind<std::string>("s");  // from itself: stays
    auto* literal = s.AddAction<SetIntValue>();
    literal->value = 7;  // an unbound target keeps the value itself
    // One frame starts the machine and runs all five actions, because each of them does its work
    // on entry.
    world.Step();
    EXPECT_TRUE(m.FindVariable("b")->Get<bool>());
    EXPECT_EQ(m.FindVariable("i")->Get<int>(), 42);
    EXPECT_FLOAT_EQ(m.FindVariable("f")->Get<float>(), 1.5f);
    EXPECT_EQ(m.FindVariable("s")->Get<std::string>(), "");
    EXPECT_EQ(literal->Get(literal->variable), 7);
    EXPECT_TRUE(s.action(0)->finished());
}

TEST_F(StandardActionsTest, BindingToAMissingVariableLogsAndLeavesTheParamUnset) {
    Machine& m = NewMachine("T");
    m.AddVariable<bool>("flag", false);
    // The variable exists, but as a bool. Binding looks for both kind and name, so asking for an
    // int finds nothing and gives an unset parameter.
    EXPECT_TRUE(m.Bind<int>("flag").IsUnset());
    EXPECT_EQ(Errors(), std::vector<std::string>{"FSM T: no int variable named flag"});
}

TEST_F(StandardActionsTest, CompareActionsSendTheirOutcome) {
    struct Case {
        int a, b;
        const char* outcome;
    };
    for (const Case& c : {Case{1, 2, "LESS"}, Case{2, 2, "EQUAL"}, Case{3, 2, "MORE"}}) {
        Machine& m = WithOutcomes({"LESS", "EQUAL", "MORE"});
        auto* cmp = test(m).AddAction<IntCompare>();
        cmp->integer1 = c.a;
        cmp->integer2 = c.b;
        cmp->lessThan = Ev("LESS");
        cmp->equal = Ev("EQUAL");
        cmp->greaterThan = Ev("MORE");
        // Start enters the state, runs the comparison and takes the resulting transition before it
        // returns, so no frame is needed. Machines from earlier passes stay in the world but are
        // not looked at again.
        m.Start();
        EXPECT_EQ(m.activeStateName(), c.outcome) << c.a << " vs " << c.b;
    }
    struct FloatCase {
        float a, b, tolerance;
        const char* outcome;
    };
    // The first two cases differ by 0.05: a tolerance of 0.1 makes them equal, while 0 leaves 1.0
    // less than 1.05. In the third the difference of 1.0 exceeds the tolerance of 0.5, so the
    // larger first value gives MORE.
    for (const FloatCase& c : {FloatCase{1.0f, 1.05f, 0.1f, "EQUAL"}, FloatCase{1.0f, 1.05f, 0.0f, "LESS"},
                               FloatCase{2.0f, 1.0f, 0.5f, "MORE"}}) {
        Machine& m = WithOutcomes({"LESS", "EQUAL", "MORE"});
        auto* cmp = test(m).AddAction<FloatCompare>();
        cmp->float1 = c.a;
        cmp->float2 = c.b;
        cmp->tolerance = c.tolerance;
        cmp->lessThan = Ev("LESS");
        cmp->equal = Ev("EQUAL");
        cmp->greaterThan = Ev("MORE");
        m.Start();
        EXPECT_EQ(m.activeStateName(), c.outcome) << c.a << " vs " << c.b;
    }
    for (const char* text : {"key", "door"}) {
        Machine& m = WithOutcomes({"SAME", "OTHER"});
        // The variable starts as false, so the true expected for "key" can only come from the
        // action.
        m.AddVariable<bool>("same", false);
        auto* cmp = test(m).AddAction<StringCompare>();
        cmp->stringVariable = std::string(text);
        cmp->compareTo = std::string("key");
        cmp->equalEvent = Ev("SAME");
        cmp->notEqualEvent = Ev("OTHER");
        cmp->storeResult = m.Bind<bool>("same");
        m.Start();
        const bool same = std::string(text) == "key";
        EXPECT_EQ(m.activeStateName(), same ? "SAME" : "OTHER");
        EXPECT_EQ(m.FindVariable("same")->Get<bool>(), same);
    }
}

TEST_F(StandardActionsTest, BoolAllTrueTestsEveryFlag) {
    struct Case {
        std::vector<bool> flags;
        const char* state;
        bool stored;
    };
    // Two true flags send ALL. One false flag sends nothing, so the machine stays in Test, and
    // false is stored. An empty list does not count as all true: nothing is sent and the result is
    // left as it was.
    for (const Case& c : {Case{{true, true}, "ALL", true}, Case{{true, false}, "Test", false}, Case{{}, "Test", true}}) {
        Machine& m = WithOutcomes({"ALL"});
        // Starting with true makes both other cases visible: false must have been written by the
        // action, and true after an empty list means that nothing was written.
        m.AddVariable<bool>("result", true);
        auto* all = test(m).AddAction<BoolAllTrue>();
        for (std::size_t i = 0; i < c.flags.size(); ++i) {
            const std::string name = "flag" + std::to_string(i);
            m.AddVariable<bool>(name, c.flags[i]);
            all->boolVariables.push_back(m.Bind<bool>(name));
        }
        all->sendEvent = Ev("ALL");
        all->storeResult = m.Bind<bool>("result");
        m.Start();
        EXPECT_EQ(m.activeStateName(), c.state);
        EXPECT_EQ(m.FindVariable("result")->Get<bool>(), c.stored);  // an empty list stores nothing
    }
}

TEST_F(StandardActionsTest, RandomIntStaysInItsRangeAndCanAvoidRepeats) {
    struct Case {
        int min, max;
        bool inclusive, noRepeat;
        std::set<int> values;
    };
    // With 1 and 3 the inclusive form gives 1, 2, 3 and the exclusive form only 1, 2. The
    // exclusive range 1 to 4 without repeats gives 1, 2, 3. For 5 to 5 there is a single value, so
    // it has to repeat even though noRepeat is set.
    for (const Case& c : {Case{1, 3, true, false, {1, 2, 3}}, Case{1, 3, false, false, {1, 2}},
                          Case{1, 4, false, true, {1, 2, 3}}, Case{5, 5, true, true, {5}}}) {
        Machine& m = NewMachine("T");
        m.AddVariable<int>("out", -1);
        auto* r = m.AddState("Roll").AddAction<RandomInt>();
        r->min = c.min;
        r->max = c.max;
        r->inclusiveMax = c.inclusive;
        r->noRepeat = c.noRepeat;
        r->storeResult = m.Bind<int>("out");
        std::set<int> seen;
        // -1 lies outside all the ranges, so the first draw passes the comparison with its
        // predecessor.
        int previous = -1;
        // The exact set comparison needs enough draws to see every value. If the draws are even,
        // one given value out of three is missed with a chance of (2/3)^60, about 3 in 100
        // billion.
        for (int i = 0; i < 60; ++i) {
            // Each restart enters Roll again and makes a new draw. The action object stays the
            // same, which lets it avoid its previous value.
            m.Restart();
            const int v = m.FindVariable("out")->Get<int>();
            seen.insert(v);
            if (c.noRepeat && c.values.size() > 1) EXPECT_NE(v, previous);
            previous = v;
        }
        EXPECT_EQ(seen, c.values);
    }
}

TEST_F(StandardActionsTest, RandomEventPicksAmongTheStatesTransitions) {
    for (bool noRepeat : {false, true}) {
        Machine& m = WithOutcomes({"LEFT", "RIGHT"});
        // AGAIN leads back from either outcome to Test, where the action picks anew before
        // SendEvent returns. At the top of each pass the machine is therefore in LEFT or RIGHT,
        // and the loop needs no frames.
        m.AddGlobalTransition(Ev("AGAIN"), test(m));
        test(m).AddAction<RandomEvent>()->noRepeat = noRepeat;
        std::vector<std::string> picks;
        m.Start();
        for (int i = 0; i < 40; ++i) {
            picks.push_back(m.activeStateName());
            m.SendEvent(Ev("AGAIN"));
        }
        EXPECT_NE(std::find(picks.begin(), picks.end(), "LEFT"), picks.end());
        EXPECT_NE(std::find(picks.begin(), picks.end(), "RIGHT"), picks.end());
        // With only two choices, no repeats means strict alternation, so each pick must differ
        // from the one before it.
        if (noRepeat)
            for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]);
    }
}

TEST_F(StandardActionsTest, SendRandomEventFollowsItsWeights) {
    struct Case {
        std::vector<float> weights;
        bool noRepeat;
        std::set<std::string> reached;
    };
    // Weights 0, 1, 0 allow only B. With 0, 1 and noRepeat, B still repeats because nothing else
    // has any weight. Weights 1, 1 with noRepeat must alternate between A and B. Without weights
    // all three events can be picked.
    for (const Case& c : {Case{{0, 1, 0}, false, {"B"}}, Case{{0, 1}, true, {"B"}}, Case{{1, 1}, true, {"A", "B"}},
                          Case{{}, false, {"A", "B", "C"}}}) {
        Machine& m = WithOutcomes({"A", "B", "C"});
        m.AddGlobalTransition(Ev("AGAIN"), test(m));
        auto* send = test(m).AddAction<SendRandomEvent>();
        send->events = {Ev("A"), Ev("B"), Ev("C")};
        // Weights belong to events by position, so the cases with two weights drop C to keep both
        // lists the same length.
        if (c.weights.size() == 2) send->events.pop_back();
        for (float w : c.weights) send->weights.push_back(w);
        send->noRepeat = c.noRepeat;
        std::set<std::string> reached;
        std::string previous;
        m.Start();
        for (int i = 0; i < 60; ++i) {
            reached.insert(m.activeStateName());
            // Repeats are checked only where more than one state can be reached. The empty start
            // value of previous matches no state name, so the first pass holds.
            if (c.noRepeat && c.reached.size() > 1) EXPECT_NE(m.activeStateName(), previous);
            previous = m.activeStateName();
            m.SendEvent(Ev("AGAIN"));
        }
        EXPECT_EQ(reached, c.reached);
    }
}

TEST_F(StandardActionsTest, SendEventWithADelayFinishesOnceItWasSent) {
    Machine& m = WithOutcomes({"GO"});
    auto* send = test(m).AddAction<SendEvent>();
    send->sendEvent = Ev("GO");
    send->delay = 0.3f;
    world.Step();
    EXPECT_FALSE(send->finished());
    // After 0.25 s the delay of 0.3 s has not run out; the further 0.1 s makes 0.35 s and carries
    // the event past it.
    world.StepSeconds(0.25);
    EXPECT_EQ(m.activeStateName(), "Test");
    world.StepSeconds(0.1);
    EXPECT_EQ(m.activeStateName(), "GO");
}

TEST_F(StandardActionsTest, FinishFSMStopsItsMachine) {
    Machine& m = NewMachine("T");
    State& s = m.AddState("Last");
    auto* probe = s.AddAction<Probe>();
    // The probe comes before FinishFSM in the state, so its entry is journalled before the machine
    // stops. Finishing also exits the active state, which gives "exit last", and leaves no active
    // state, shown as index -1.
    probe->label = "last";
    s.AddAction<FinishFSM>();
    world.Step();
    EXPECT_TRUE(m.IsFinished());
    EXPECT_FALSE(m.IsRunning());
    EXPECT_EQ(m.activeStateIndex(), -1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter last", "exit last"}));
    m.SendEvent(Ev("ANY"));  // a finished machine ignores events
    m.Start();               // and starts again when asked
    EXPECT_TRUE(m.IsFinished());  // it finished again at once
    // One entry comes from the first frame and one from the second Start, which finished the
    // machine again within the call. The ignored event added none.
    EXPECT_EQ(probe->entries, 2);
}

TEST_F(StandardActionsTest, WaitCountsGameTimeOrRealTime) {
    for (bool realTime : {false, true}) {
        Machine& m = WithOutcomes({"DONE"});
        auto* wait = test(m).AddAction<Wait>();
        wait->time = 0.5f;
        wait->finishEvent = Ev("DONE");
        wait->realTime = realTime;
        // The machine starts its wait at normal speed; the time scale is changed only after this
        // frame.
        world.Step();
        engine::Time::setTimeScale(0.5f);
        // At half speed 0.6 s of real time is about 0.3 s of game time, so only the real-time wait
        // of 0.5 s is over. The next 0.5 s brings game time to about 0.55 s, which ends the other
        // one too.
        world.StepSeconds(0.6);
        EXPECT_EQ(m.activeStateName(), realTime ? "DONE" : "Test") << realTime;
        world.StepSeconds(0.5);
        EXPECT_EQ(m.activeStateName(), "DONE");
        // The time scale is global to the engine and not part of the machine, so it is put back
        // before the next pass starts its own wait.
        engine::Time::setTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace fsm_test
