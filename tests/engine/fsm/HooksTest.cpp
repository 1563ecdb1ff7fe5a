// The action contract: the update kinds an action asks for, the event hook, and authoring checks.

#include "FsmTest.h"

namespace fsm_test {
namespace {

using engine::fsm::Action;
using engine::fsm::Machine;

// Counts the hooks it overrides; sees every event of its state.
class Counting : public Action {
public:
    void OnLateUpdate() override { ++late; }
    void OnFixedUpdate() override { ++fixed; }
    void OnEvent(engine::fsm::EventId e) override { events.push_back(e.name()); }
    int late = 0, fixed = 0;
    std::vector<std::string> events;
};

// Overrides no update hook: it is never updated.
class Quiet : public Action {
public:
    void OnEnter() override { ++entered; }
    int entered = 0;
};

class Checked : public Action {
public:
    static void Describe(engine::assets::TypeBuilder<Checked>& t) { t.Field("cutscene", &Checked::cutscene); }
    std::string ErrorCheck() const override { return cutscene.empty() ? "EndCutscene is Invalid" : ""; }
    std::string cutscene;
};

class HooksTest : public FsmTest {};

TEST_F(HooksTest, ActionsGetTheUpdateKindsTheyOverrideAndEveryEventOfTheirState) {
    Machine& m = NewMachine("Hooks");
    auto& a = m.AddState("A");
    auto& b = m.AddState("B");
    a.AddTransition(Ev("GO"), b);
    auto* counting = a.AddAction<Counting>();
    auto* quiet = a.AddAction<Quiet>();
    world.Step(10);
    EXPECT_EQ(counting->late, 10);
    EXPECT_GT(counting->fixed, 5);  // fixed steps of 0.02 s over ten frames of 1/60 s
    EXPECT_EQ(quiet->entered, 1);

    m.SendEvent(Ev("IGNORED"));
    m.SendEvent(Ev("GO"));
    EXPECT_EQ(counting->events, (std::vector<std::string>{"IGNORED", "GO"}));
    const int late = counting->late;
    world.Step(3);  // its state is no longer active
    EXPECT_EQ(counting->late, late);
}

TEST_F(HooksTest, FinishedActionIsNoLongerUpdated) {
    Machine& m = NewMachine("Hooks");
    auto* probe = m.AddState("A").AddAction<Probe>();
    probe->label = "a";
    probe->updates = 2;
    world.Step(5);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter a", "update a", "update a"}));
    EXPECT_TRUE(probe->finished());
}

TEST_F(HooksTest, AuthoringProblemsAreListedOnRequestAndNotWhenTheFileLoads) {
    engine::assets::Register<Checked>("Checked");
    engine::assets::ReadContext ctx("test.json", false);
    Machine m("M");
    ctx.Read(engine::assets::Json::parse(
                 R"({"states": [{"name": "End", "actions": [{"type": "Checked"}, {"type": "Checked", "cutscene": "Ending"}]}]})"),
             m);
    EXPECT_TRUE(ctx.ok());
    EXPECT_EQ(world.log().Count(engine::LogType::Warning), 0u);
    const auto problems = engine::fsm::CheckAuthoring(m);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].where, "M.states[End].actions[0:Checked]");
    EXPECT_EQ(problems[0].problem, "EndCutscene is Invalid");
}

}  // namespace
}  // namespace fsm_test
