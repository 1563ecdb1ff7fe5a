// Broken machine definitions: each fault is a load error that names the file, the object, the
// machine, the state and the action; the rest of the file still loads.

#include "FsmTest.h"

namespace fsm_test {
namespace {

class BrokenFilesTest : public FsmTest {};

// The load as a whole fails, yet the objects and machines that could be read stay in the scene.
// This is why the test checks the log first and then goes on to inspect the loaded machine.
TEST_F(BrokenFilesTest, SceneWithBrokenMachinesReportsEachFault) {
    auto loaded = engine::SceneManager::LoadScene("Broken");
    EXPECT_FALSE(loaded.ok());
    // This shared start opens the quote before the field path and stops after the machine name.
    // Each expected string goes on with the path inside the machine and closes the quote itself,
    // so the two halves must be edited together.
    const std::string at = "Scenes/Broken.scene.json (object 'Node', field 'StateMachine.machine.Story.";
    auto errors = Errors();
    // This must be an ASSERT because resize below would pad a shorter list with empty strings and
    // hide how many errors were really logged.
    ASSERT_GE(errors.size(), 7u);
    errors.resize(7);  // the scene manager's summary follows
    EXPECT_EQ(errors, (std::vector<std::string>{
                            at + "states[Start].actions[0:SetIntValue].intVariable'): undeclared variable 'count'",
                            at + "states[Start].actions[1:NoSuchAction]'): unknown action type 'NoSuchAction'",
                            at + "states[Start].actions[2:SetBoolValue].boolVariable'): variable 'label' is string, not bool",
                            at + "states[Start].actions[3:SetIntValue].intVariable'): undeclared global variable 'Nope'",
                            at + "states[Start].transitions[0]'): transition on 'GO' to missing state 'Nowhere'",
                            at + "startState'): missing start state 'Missing'",
                            "Scenes/Broken.scene.json (object 'Other', field 'StateMachine.template.path'): "
                            "no resource 'Templates/NoSuchTemplate' (as .json)",
                        }));
    // What could be read is there: the state, and the actions of known types.
    auto& story = MachineAt("Node");
    ASSERT_NE(story.FindState("Start"), nullptr);
    // Of the four authored actions only index 1, the unknown type, is dropped. Actions 0, 2 and 3
    // stay although each has a faulty field. The error paths count authored positions, so they can
    // say actions[3] while the list holds three entries.
    EXPECT_EQ(story.FindState("Start")->actions().size(), 3u);
}

TEST_F(BrokenFilesTest, BrokenTemplateFileNamesTheFileMachineStateAndAction) {
    auto tpl = engine::assets::Resources::TryLoad<engine::fsm::Template>("Templates/Broken");
    ASSERT_TRUE(tpl.ok());  // a data asset loads without its faulty fields
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Templates/Broken.json (field 'MachineTemplate.machine.Evade.states[Roll].actions[0:Wait].time'): "
                            "undeclared variable 'delay'"});
    // The template keeps its own record of the fault in addition to the log entry compared above.
    EXPECT_EQ(tpl.value()->loadErrors().size(), 1u);
}

TEST_F(BrokenFilesTest, MalformedDeclarationsAndReferencesAreErrors) {
    // Each case: a machine definition and the error it gives.
    struct Case {
        const char* json;
        const char* error;
    };
    // Paths name a state by its name, as in states[A], but a duplicate by its position, as in
    // states[1], because both states are called A. Variables are given by position. Each text
    // leaves out the leading "test.json (", which the comparison adds.
    const Case cases[] = {
        {R"({"variables": [{"name": "x", "type": "long"}]})",
         "field 'M.variables[0].type'): unknown variable type 'long' (bool, int, float, string, color, vector3, object, gameObject)"},
        {R"({"variables": [{"name": "x", "type": "int"}, {"name": "x", "type": "bool"}]})",
         "field 'M.variables[1]'): a second variable named 'x'"},
        {R"({"variables": [{"name": "x", "type": "int", "value": "three"}]})",
         "field 'M.variables[0].value'): expected int, got string"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "field 'M.states[1]'): a second state named 'A'"},
        {R"({"states": [{"name": "A", "actions": [{"type": "StateMachine"}]}]})",
         "field 'M.states[A].actions[0:StateMachine]'): 'StateMachine' is not an action type"},
        {R"({"states": [{"name": "A", "actions": [{"type": "Wait", "speed": 2}]}]})",
         "field 'M.states[A].actions[0:Wait].speed'): unknown field"},
        {R"({"states": [{"name": "A", "actions": [{"type": "SendEvent", "eventTarget": {"to": "machine"}}]}]})",
         "field 'M.states[A].actions[0:SendEvent].eventTarget'): an event target of kind \"machine\" needs a \"machine\" name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        world.log().Clear();
        engine::assets::ReadContext ctx("test.json", false);
        // The machine and the context are new for each case, so variables, states and errors of
        // one definition cannot carry over into the next. The name M is what every expected path
        // starts with.
        engine::fsm::Machine m("M");
        ctx.Read(engine::assets::Json::parse(c.json), m);
        // Exactly one error is expected, so a single fault must not set off further ones. The
        // ASSERT also protects the access to the first element below.
        ASSERT_EQ(ctx.errors().size(), 1u);
        EXPECT_EQ(ctx.errors()[0].ToString(), std::string("test.json (") + c.error);
    }
}

}  // namespace
}  // namespace fsm_test
