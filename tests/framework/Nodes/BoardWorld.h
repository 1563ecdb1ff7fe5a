#pragma once
// The test board: a headless host with the board's types registered, the fixture folder as the
// resource folder, and the board scene loaded (six tiles, three nodes with machines, spawn
// markers, the camera rig, the highlight pool). Test node and tile-registry types stand in for
// the game's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessHost.h"
#include "framework/Common/Nodes/BoardGuards.h"
#include "framework/Common/Nodes/Node.h"
#include "framework/Common/Tiles/MapTile.h"
#include "framework/Common/Tiles/MapTileManager.h"

namespace Qor::Tests {

/// A node that sends its clicks into its machine as "NODE_CLICKED", unless a guard holds.
class BoardTestNode : public Common::Node {
public:
    static void Describe(engine::assets::TypeBuilder<BoardTestNode>& t) { Common::Node::Describe(t); }
    void OnNodeClicked() override;
    void OnReveal() override { ++reveals; }
    int clicks = 0;
    int reveals = 0;
};

/// Registers every tile in the loaded scenes when it starts.
class BoardTestTileManager : public Common::MapTileManager {
public:
    static void Describe(engine::assets::TypeBuilder<BoardTestTileManager>&) {}
    void Start() override;
};

/// The game's answers, as the test sets them.
class TestGuards : public Common::IBoardGuards {
public:
    bool message = false;
    bool puzzle = false;
    float delay = 0.0f;
    int revealedOverride = -1;  ///< below 0: the visible tiles of the registry
    bool IsShowingMessage() const override { return message; }
    bool IsPuzzleVisible() const override { return puzzle; }
    void AddInputDelay(float seconds) override { delay = std::min(2.0f, delay + seconds); }
    bool IsInputDelayed() const override { return delay > 0.0f; }
    int GetRevealedTileCount() const override;
};

/// Registers the engine's and the board's types (once) and the test types.
void RegisterBoardTestTypes();

class BoardWorld : public ::testing::Test {
protected:
    explicit BoardWorld(engine::testing::HeadlessHostOptions options = {});
    ~BoardWorld() override;

    /// Loads the board scene and runs its first frame.
    void LoadBoard();
    engine::GameObject* Find(const std::string& path) const;
    BoardTestNode* NodeAt(const std::string& name) const;
    Common::MapTile* TileAt(const std::string& name) const;
    /// Reveals every tile and fits the bounds to them.
    void RevealAllTiles();
    /// Window pixels (top-left origin, as input scripts give them) of a world point.
    glm::vec2 ScriptPoint(const glm::vec3& world) const;

    std::unique_ptr<engine::testing::HeadlessHost> host;
    TestGuards guards;
};

}  // namespace Qor::Tests
