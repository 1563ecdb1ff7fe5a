/*
 * Builds the world that the board tests run in and answers the guard questions for them. The
 * constructor starts the host, registers the types, points resource loading at the fixture folder
 * and installs the fixture's guards. LoadBoard must come before the lookups, because they search
 * the loaded scene by path. Clicks pass through the same installed guards before they reach a
 * node's machine, so a test steers them by setting fields on the guards.
 */
#include "BoardWorld.h"

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/fsm/Authoring.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/Camera/MapBounds.h"
#include "framework/Common/Nodes/BoardTypes.h"

namespace Qor::Tests {

void BoardTestNode::OnNodeClicked() {
    // A blocked click is not counted either, so clicks holds accepted clicks, including those on a
    // node without a machine.
    if (Common::BoardGuards::IsNodeInputBlocked()) return;
    ++clicks;
    if (Fsm()) Fsm()->machine().SendEvent("NODE_CLICKED");
}

void BoardTestTileManager::Start() {
    for (Common::MapTile* tile : engine::FindObjectsOfType<Common::MapTile>(true)) AddItem(tile);
}

int TestGuards::GetRevealedTileCount() const {
    // Zero is a real override, so a test can claim that no tile is revealed while the registry
    // holds visible ones.
    return revealedOverride >= 0 ? revealedOverride : Common::MapTileManager::GetTileCount(true);
}

void RegisterBoardTestTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::ui::RegisterUITypes();
    engine::fsm::RegisterTypes();
    Common::RegisterBoardTypes();
    engine::assets::Register<BoardTestNode>("BoardTestNode");
    engine::assets::Register<BoardTestTileManager>("BoardTestTileManager");
}

BoardWorld::BoardWorld(engine::testing::HeadlessHostOptions options) {
    host = std::make_unique<engine::testing::HeadlessHost>(std::move(options));
    RegisterBoardTestTypes();
    EXPECT_TRUE(engine::SortingLayer::SetLayerNames({"Default", "Board", "Nodes"}));
    engine::assets::Resources::SetRoot(std::string(VOR_TEST_DATA) + "/data/board");
    engine::assets::InstallSceneFiles();
    Common::BoardGuards::Install(&guards);
}

BoardWorld::~BoardWorld() {
    // Members die in reverse order of declaration, which would destroy the guards before the host.
    // Resetting the host here tears the scene down while the installed guards still exist.
    host.reset();
    Common::BoardGuards::Install(nullptr);
}

void BoardWorld::LoadBoard() {
    auto scene = engine::SceneManager::LoadScene("Board");
    // A failed ASSERT leaves only this function, not the calling test.
    ASSERT_TRUE(scene) << scene.error().message;
    host->Step(1);
}

engine::GameObject* BoardWorld::Find(const std::string& path) const { return engine::GameObject::Find(path); }

BoardTestNode* BoardWorld::NodeAt(const std::string& name) const {
    engine::GameObject* go = Find("Map/Nodes/" + name);
    return go ? go->GetComponent<BoardTestNode>() : nullptr;
}

Common::MapTile* BoardWorld::TileAt(const std::string& name) const {
    engine::GameObject* go = Find("Map/Tiles/" + name);
    return go ? go->GetComponent<Common::MapTile>() : nullptr;
}

void BoardWorld::RevealAllTiles() {
    for (Common::MapTile* tile : engine::FindObjectsOfType<Common::MapTile>(true)) tile->Reveal(false, false);
    Common::MapBounds::UpdateBoundsToVisibleTiles();
}

glm::vec2 BoardWorld::ScriptPoint(const glm::vec3& world) const {
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    // Flips y from a bottom-left to a top-left origin: at a height of 1080, a screen y of 1000
    // becomes 80.
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
}

}  // namespace Qor::Tests
