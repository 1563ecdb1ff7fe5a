// Board nodes of the game: every node starts hidden with a serializer, a node off the view plane
// cannot be tapped, and a tap reaches the node's machine only in the Investigator phase with no
// input delay pending.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Scene.h"
#include "engine/render/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTypes.h"
#include "session/GameController.h"
#include "session/Vor/LevelTypes.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"
#include "session/Vor/Serialization/Vor_NodeSerializer.h"
#include "tests/session/Vor/SessionFixture.h"

namespace vortest {
namespace {

// Two nodes with a sprite, a collider and a machine that moves on "NODE CLICKED"; the second
// lies flat on the board.
constexpr const char* kNodesScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "GameController"}]},
  {"name": "Door", "components": [
    {"type": "SpriteRenderer", "sortingOrder": 4}, {"type": "BoxCollider", "size": [1, 1, 1]},
    {"type": "StateMachine", "machine": {"name": "Door FSM", "states": [
      {"name": "Idle", "transitions": [{"event": "NODE CLICKED", "to": "Clicked"}]},
      {"name": "Clicked", "transitions": [{"event": "NODE CLICKED", "to": "Idle"}]}]}},
    {"type": "Vor_NodeBase"}]},
  {"name": "Rug", "components": [
    {"type": "SpriteRenderer", "sortingOrder": 4}, {"type": "BoxCollider", "size": [1, 1, 1]},
    {"type": "Vor_NodeBase", "alignToViewPlane": false}]}
]})";

// Fixture that loads both nodes through the scene loader from the text above, so their components
// are set up as they would be from a scene file. The door's machine flips between two states,
// which lets a test see whether a tap arrived.
class NodeTapTest : public SessionFixture {
protected:
    NodeTapTest() {
        // Both registrations must come before the scene is built, because the builder finds
        // component types by the names in the text.
        engine::RegisterRenderTypes();
        RegisterLevelTypes();
        auto file = engine::assets::SceneFile::FromText(kNodesScene, "Nodes.scene.json");
        EXPECT_TRUE(file.ok()) << (file ? "" : file.error().message);
        // Held by shared pointer, since the builder registered below keeps a copy and may run
        // after this constructor's local variables are gone.
        std::shared_ptr<const engine::assets::SceneFile> scene = std::move(file).value();
        engine::SceneManager::RegisterScene("Nodes", [scene](engine::Scene&) -> engine::Result<void> {
            const auto errors = engine::assets::BuildSceneObjects(*scene);
            // The first build error becomes the result of the scene load, so a bad component fails
            // the check below with its message instead of leaving a node half built.
            if (!errors.empty()) return engine::MakeError(errors.front().ToString());
            return {};
        });
        auto loaded = engine::SceneManager::LoadScene("Nodes");
        EXPECT_TRUE(loaded.ok()) << (loaded ? "" : loaded.error().message);
        world.Step();
    }
    // The name must be that of an object in the scene, since the result of the search is used
    // without a null check.
    static Vor_NodeBase* NodeAt(const char* name) { return engine::GameObject::Find(name)->GetComponent<Vor_NodeBase>(); }
    static std::string DoorState() { return NodeAt("Door")->Fsm()->machine().activeStateName(); }
};

TEST_F(NodeTapTest, NodesStartHiddenWithASerializerAndAFlatNodeKeepsNoCollider) {
    for (const char* name : {"Door", "Rug"}) {
        Vor_NodeBase* node = NodeAt(name);
        EXPECT_FALSE(node->IsVisible()) << name;
        EXPECT_FALSE(node->GetComponent<engine::SpriteRenderer>()->enabled()) << name;
        // The scene text declares no serializer on either node, so finding one shows that it was
        // added at startup.
        EXPECT_NE(node->GetComponent<Vor_NodeSerializer>(), nullptr) << name;
    }
    EXPECT_NE(NodeAt("Door")->GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(NodeAt("Door")->SortingOrder(), 4);
    // The rug's text does declare a box collider and a sorting order of 4. With alignToViewPlane
    // off, the collider is gone after startup and the order reads -1, while the door keeps both.
    EXPECT_EQ(NodeAt("Rug")->GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(NodeAt("Rug")->SortingOrder(), -1);
}

TEST_F(NodeTapTest, ATapReachesTheMachineOnlyInTheInvestigatorPhaseWithoutDelay) {
    ASSERT_EQ(GameController::CurrentPhase(), GamePhase::Setup);
    NodeAt("Door")->Click();
    EXPECT_EQ(DoorState(), "Idle") << "Setup";

    struct Case {
        const char* what;
        GamePhase phase;
        float delay;
        bool horrorStep;
        bool reaches;
    };
    // Each row sets phase, delay and horror step outright, so only the door's state carries over.
    // The first row alone has both the right phase and no delay. The world is not stepped between
    // setting the delay and the tap, so the 0.05 seconds cannot run out.
    const Case cases[] = {
        {"Investigator", GamePhase::Investigator, 0.0f, false, true},
        {"Investigator with a delay pending", GamePhase::Investigator, 0.05f, false, false},
        {"Mythos", GamePhase::Mythos, 0.0f, false, false},
        {"Mythos horror step: the reminder only", GamePhase::Mythos, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        GameController::LoadPhase(c.phase);
        GameController::SetInputDelay(c.delay);
        Vor_Globals::SetIsHorrorStep(c.horrorStep);
        // The door has no fixed state to expect here, so the name is compared with the one before
        // the tap. The first row moves it from Idle to Clicked, and the other rows must leave it
        // at Clicked.
        const std::string before = DoorState();
        NodeAt("Door")->Click();
        EXPECT_EQ(DoorState() != before, c.reaches) << c.what;
    }
    // A node off the view plane has no machine here, and a tap on it does nothing either.
    GameController::LoadPhase(GamePhase::Investigator);
    // Phase and delay would now let a tap through, so this reaches the case of a node without a
    // machine. There is no state to compare; the tap only has to return.
    GameController::SetInputDelay(0.0f);
    NodeAt("Rug")->Click();
}

}  // namespace
}  // namespace vortest
