// Templates: machines made from a template file, in a scene and at run time, each with its own
// variables set by overrides; sub-machines owned and stepped by an action.

#include "FsmTest.h"

namespace fsm_test {
namespace {

using engine::fsm::Machine;
using engine::fsm::Template;
using engine::fsm::Variable;
using engine::fsm::VariableType;

// Builds state machines from shared templates and checks that each copy keeps its own variables
// while the template's prototype is left unstarted and unchanged. The copies come from a loaded
// scene, from CreateFromTemplate on an object, from an instantiated object template, and from an
// action that owns a sub-machine. Overrides replace a prototype variable's value by name in the
// copy, and the state a machine settles in shows which value it began with. Machines normally
// start on a world step, so the tests step first and read afterwards.
Variable IntOverride(std::string name, int value) {
    Variable v(std::move(name), VariableType::Int);
    v.Set(value);
    return v;
}

class TemplateTest : public FsmTest {};

TEST_F(TemplateTest, SceneMachinesFromOneTemplateWithDifferentOverrides) {
    Load("Templates");
    Machine& low = MachineAt("Low");
    Machine& high = MachineAt("High");
    EXPECT_EQ(low.name(), "Low");
    EXPECT_EQ(low.activeStateName(), "Small");
    EXPECT_EQ(high.activeStateName(), "Big");
    EXPECT_EQ(low.FindVariable("label")->Get<std::string>(), "low");
    EXPECT_EQ(high.FindVariable("label")->Get<std::string>(), "none");

    // High keeps its 3 after Low's write, so the variables are copied per machine and not shared
    // through the template.
    low.FindVariable("count")->Set(10);
    EXPECT_EQ(high.FindVariable("count")->Get<int>(), 3);
}

TEST_F(TemplateTest, MachinesCreatedAtRunTimeWithOverrides) {
    auto counter = engine::assets::Resources::Load<Template>("Templates/Counter");
    ASSERT_TRUE(counter);
    auto* go = engine::GameObject::Create("Monster");
    std::vector<Variable> one{IntOverride("count", 1)}, five{IntOverride("count", 5)};
    auto* a = engine::fsm::CreateFromTemplate(*go, *counter, one);
    auto* b = engine::fsm::CreateFromTemplate(*go, *counter, five);
    // Starting by hand runs b at once, so its override of 5 must already be in place to reach Big.
    // The other machine stays unstarted until the world steps.
    b->machine().Start();  // before its first frame
    EXPECT_EQ(b->machine().activeStateName(), "Big");
    EXPECT_FALSE(a->machine().HasStarted());
    world.Step();
    EXPECT_EQ(a->machine().activeStateName(), "Small");
    // The copies ran with 1 and 5, yet the prototype still holds its own 0.
    EXPECT_EQ(counter->prototype().FindVariable("count")->Get<int>(), 0);
    EXPECT_FALSE(counter->prototype().HasStarted());

    // An override whose name matches no variable is reported once, naming both the template and
    // the variable.
    std::vector<Variable> wrong{IntOverride("missing", 1)};
    engine::fsm::CreateFromTemplate(*go, *counter, wrong);
    EXPECT_EQ(Errors(), std::vector<std::string>{"FSM Counter: no int variable missing to override"});
}

TEST_F(TemplateTest, ObjectTemplateFilesCarryMachinesEachCopyItsOwn) {
    auto guard = engine::assets::Resources::Load<engine::assets::Template>("Templates/Guard");
    ASSERT_TRUE(guard);
    engine::GameObject* first = engine::Instantiate(*guard);
    engine::GameObject* second = engine::Instantiate(*guard);
    world.Step();
    Machine& a = *engine::fsm::MachinesOf(*first)[0];
    Machine& b = *engine::fsm::MachinesOf(*second)[0];
    EXPECT_EQ(a.name(), "Patrol");
    EXPECT_EQ(a.activeStateName(), "Rest");
    a.FindVariable("rounds")->Set(5);
    // The event is handled inside the call, with no world step before the checks. Ending in Rest
    // does not by itself show a walk, so the rounds counters are compared too.
    b.SendEvent(Ev("WAKE"));
    EXPECT_EQ(b.activeStateName(), "Rest");  // walked again and rested
    EXPECT_EQ(a.FindVariable("rounds")->Get<int>(), 5);
    EXPECT_EQ(b.FindVariable("rounds")->Get<int>(), 1);
    EXPECT_TRUE(Errors().empty());
}

// Runs a sub-machine made from `control` while its state is active; finishes when it has.
class RunSub : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<RunSub>& t) { t.Field("control", &RunSub::control); }
    RunSub() = default;
    // The unique_ptr rules out a default copy. Only control is copied, so a copied action starts
    // with a null sub and makes its own on first entry.
    RunSub(const RunSub& other) : Action(other), control(other.control) {}

    void OnEnter() override {
        // Made once and kept for later entries; Restart below then begins it afresh each time.
        if (!sub) sub = control.CreateSubMachine(*machine());
        if (!sub) return Finish();
        sub->Restart();
    }
    void OnUpdate() override {
        sub->Update();
        if (sub->IsFinished()) Finish();
    }
    void OnExit() override {
        // Stops the sub-machine but does not free it, which is why the test can still ask it
        // IsFinished after the parent has moved on.
        if (sub) sub->Stop();
    }

    engine::fsm::TemplateControl control;
    std::unique_ptr<Machine> sub;
};

TEST_F(TemplateTest, ActionOwnsAndStepsASubMachine) {
    engine::assets::Register<RunSub>("RunSub");
    // A template built in code: wait a little, then finish.
    auto tpl = std::make_shared<Template>("Sub");
    auto& wait = tpl->prototype().AddState("Wait");
    auto& done = tpl->prototype().AddState("Done");
    // The override of 4 below needs a variable of this name and type in the prototype to replace.
    tpl->prototype().AddVariable<int>("count", 0);
    wait.AddAction<engine::fsm::actions::Wait>()->time = 0.2f;
    done.AddAction<engine::fsm::actions::FinishFSM>();
    wait.AddTransition(engine::fsm::EventId::Finished(), done);

    Machine& parent = NewMachine("Parent");
    auto& run = parent.AddState("Run");
    auto& after = parent.AddState("After");
    run.AddTransition(engine::fsm::EventId::Finished(), after);
    auto* action = run.AddAction<RunSub>();
    action->control.source.Set(engine::assets::Asset<Template>::Own(tpl));
    action->control.overrides.push_back(IntOverride("count", 4));

    world.Step();
    ASSERT_NE(action->sub, nullptr);
    EXPECT_EQ(action->sub->owner(), parent.owner());
    EXPECT_EQ(action->sub->parent(), &parent);
    EXPECT_EQ(action->sub->FindVariable("count")->Get<int>(), 4);
    EXPECT_EQ(action->sub->activeStateName(), "Wait");
    // 0.3 s outlasts the 0.2 s wait: the sub-machine goes from Wait to Done and finishes, RunSub
    // sees that and finishes too, and the parent's Finished transition leads to After.
    world.StepSeconds(0.3);
    EXPECT_TRUE(action->sub->IsFinished());
    EXPECT_EQ(parent.activeStateName(), "After");
}

}  // namespace
}  // namespace fsm_test
