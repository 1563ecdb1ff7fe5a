// The authoring checks of the message, monster, board and item actions, with their exact texts.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/fsm/Authoring.h"
#include "play/GraphActions/Vor/NodeActions.h"
#include "tests/play/Vor/Messages/MessageFixture.h"

namespace msgtest {
namespace {

// Checks actions as data, without starting a machine. ProblemOf wraps one action's JSON in a
// machine with a single state, reads it as a scene file's machine would be read, and returns the
// first problem the authoring check finds. The table test compares that text exactly, with an
// empty text for an action that passes. HighlightNodes is asked directly through ErrorCheck
// instead, because its entries refer to live objects made in the test.
class AuthoringChecksTest : public MessageFixture {
protected:
    /// The problem of the one action described by `json`, "" when it has none.
    static std::string ProblemOf(const std::string& json) {
        engine::assets::ReadContext ctx("check.json", false);
        engine::fsm::Machine machine("M");
        ctx.Read(engine::assets::Json::parse(R"({"states": [{"name": "S", "actions": [)" + json + "]}]}"), machine);
        // An action that can't be read fails here; otherwise it could look like one without
        // problems.
        EXPECT_TRUE(ctx.ok()) << json;
        const auto problems = engine::fsm::CheckAuthoring(machine);
        // Just the first problem is returned, so a row with several mistakes would show one of
        // them.
        return problems.empty() ? std::string() : problems.front().problem;
    }
};

TEST_F(AuthoringChecksTest, EachActionReportsItsOwnProblem) {
    // The two messages differ just in their filter, so the opposite texts expected from
    // SpawnMonster and SpawnItem come from the filter and not from the key.
    const std::string randomItem = R"({"Key": "MSG_ONE", "Inserts": [{"Filter": "RandomItem"}]})";
    const std::string randomMonster = R"({"Key": "MSG_ONE", "Inserts": [{"Filter": "RandomMonster"}]})";
    // Several failing rows have a passing partner that shows what the rule depends on.
    // SetMonsterHP needs a node just when UseMostRecent is false, and one result pair is enough
    // for ShowMenuMessageChallenge. SetItemInteraction with an interaction name gives the same
    // text for a missing and an empty EventName.
    const struct {
        std::string action;
        const char* problem;
    } cases[] = {
        {R"({"type": "DisplayMessage", "Message": "MSG_ONE"})", ""},
        {R"({"type": "DisplayMessage", "Message": "MSG_FIVE_BAD"})", "Invalid Index detected. Index must be less than 5"},
        {R"({"type": "DisplayMessageChallenge", "Message": "MSG_SIX"})", "Cannot have more than 5 unique arguments!"},
        {R"({"type": "ShowMenuMessage", "Message": "MSG_ONE_ALONE"})", "Invalid Index detected. Argument indexing starts at 0."},
        {R"({"type": "ShowMenuMessageChallenge", "Message": "MSG_PLAIN"})", "Atleast 1 result pair is required."},
        {R"({"type": "ShowMenuMessageChallenge", "Message": "MSG_PLAIN", "ResultPairs": [{"Sum": 1, "Event": "A"}]})", ""},
        {R"({"type": "ShowMenuMessageMultipleChoice", "Message": "MSG_PLAIN"})", "At least 1 choice is required"},
        {R"({"type": "SetMonsterHP", "UseMostRecent": false})", "Specified MonsterNode is required"},
        {R"({"type": "SetMonsterHP"})", ""},
        {R"({"type": "SpawnMonster", "Message": )" + randomItem + "}", "Cannot spawn new items in SpawnMonster action"},
        {R"({"type": "SpawnMonster", "Message": )" + randomMonster + "}", "Cannot spawn additional monsters in SpawnMonster action"},
        {R"({"type": "SpawnMonster", "Message": "MSG_FIVE_BAD"})", "Invalid Index detected. Index must be less than 5"},
        {R"({"type": "SpawnItem", "Message": )" + randomItem + "}", "Cannot spawn additional items in SpawnItem action"},
        {R"({"type": "SpawnItem", "Message": )" + randomMonster + "}", "Cannot spawn new random monster in SpawnItem action"},
        {R"({"type": "SetItemInteraction", "Index": 0, "InteractionName": "CHOICE_STAY"})", "Event Name cannot be null"},
        {R"({"type": "SetItemInteraction", "Index": 0, "InteractionName": "CHOICE_STAY", "EventName": ""})",
         "Event Name cannot be null"},
        {R"({"type": "SetItemInteraction", "EventName": "LIGHT"})", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ProblemOf(c.action), c.problem) << c.action;
}

TEST_F(AuthoringChecksTest, HighlightNodesNamesTheFirstSetEntryWithoutANode) {
    engine::GameObject* node = engine::GameObject::Create("Node");
    node->AddComponent<engine::SpriteRenderer>();
    node->AddComponent<Vor_NodeBase>();
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    HighlightNodes action;
    // The entries are a node, an unset one and a plain object. Positions count from 0 and the
    // skipped entry keeps its place, so the plain object is reported as element 2, not 1.
    action.Nodes = {engine::fsm::GameObjectParam(engine::Ref<engine::GameObject>(node)), engine::fsm::GameObjectParam(),
                    engine::fsm::GameObjectParam(engine::Ref<engine::GameObject>(plain))};
    EXPECT_EQ(action.ErrorCheck(), "Element 2 is not a valid node.") << "an unset entry is skipped";
    // Removes the plain object; the node and the unset entry that remain give no problem.
    action.Nodes.pop_back();
    EXPECT_EQ(action.ErrorCheck(), "");
}

}  // namespace
}  // namespace msgtest
