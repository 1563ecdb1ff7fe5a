// One frame of a board with 60 tiles and 300 nodes (each with a state machine, a collider and a
// child marker) while a camera move is under way: the frame loop, the machines, the board input
// and the camera, the tweens, and the scene pass into the null renderer. Goal in release: < 2 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Camera/InputController.h"
#include "framework/Common/Camera/MapBounds.h"
#include "framework/Common/Camera/UIDraggableCameraNew.h"
#include "framework/Common/Nodes/BoardTypes.h"
#include "framework/Common/Nodes/Map.h"
#include "framework/Common/Nodes/Node.h"
#include "framework/Common/Tiles/MapTile.h"
#include "framework/Common/Tiles/MapTileManager.h"

namespace {

using namespace Qor::Common;

/// Registers the tiles under the map, as the game's manager does.
class BenchTileManager : public MapTileManager {
public:
    // The scene load has built all 60 tiles by the time Start runs, so one search is enough and no
    // tile has to announce itself.
    void Start() override {
        for (MapTile* t : engine::FindObjectsOfType<MapTile>(true)) AddItem(t);
    }
};

/// The board as a scene file, the way scenario scenes hold it.
std::string BoardScene() {
    // Tiles and nodes are made first as two comma-separated lists and spliced into the scene text
    // at the end.
    std::string tiles, nodes;
    // Ten columns by six rows, 2 units apart to match the scale of 2. Tile0 lies at (-9, -5) and
    // Tile59 at (9, 5). The row uses integer division before the cast: i = 59 gives 5, not 5.9.
    for (int i = 0; i < 60; ++i) {
        tiles += std::string(i ? "," : "") + R"({"name": "Tile)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                 std::to_string(float(i % 10) * 2.0f - 9.0f) + ", " + std::to_string(float(i / 10) * 2.0f - 5.0f) +
                 R"(, 0], "scale": [2, 2, 1]}, "components": [{"type": "SpriteRenderer", "sortingLayer": "Board"},
                 {"type": "MapTile", "_name": "T"}]})";
    }
    // Twenty columns by fifteen rows, from (-9.5, -5.5) for Node0 to (9.5, 5.7) for Node299, which
    // stays inside the MapBounds extents of 10 by 6. The z of -0.1 puts the nodes nearer to the
    // camera at z = -10 than the tiles at 0.
    for (int i = 0; i < 300; ++i) {
        nodes += std::string(i ? "," : "") + R"({"name": "Node)" + std::to_string(i) + R"(", "layer": 9, "transform": {"position": [)" +
                 std::to_string(float(i % 20) - 9.5f) + ", " + std::to_string(float(i / 20) * 0.8f - 5.5f) +
                 R"(, -0.1], "scale": [0.5, 0.5, 1]}, "components": [{"type": "SpriteRenderer", "sortingLayer": "Nodes"},
                 {"type": "BoxCollider"},
                 {"type": "StateMachine", "machine": {"name": "Node FSM", "variables": [{"name": "clicks", "type": "int", "value": 0}],
                  "states": [{"name": "Idle", "transitions": [{"event": "NODE_CLICKED", "to": "Clicked"}]}, {"name": "Clicked"}]}},
                 {"type": "Node"}],
                 "children": [{"name": "Marker", "components": [{"type": "SpriteRenderer", "sortingLayer": "Nodes", "sortingOrder": 1}]}]})";
    }
    // The CameraController fields name their targets by path from the scene's root objects, so
    // renaming or moving anything under CameraRig means changing these strings as well.
    return R"({"objects": [
      {"name": "CameraRig", "children": [
        {"name": "CameraParent", "children": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
          "components": [{"type": "Camera", "orthographicSize": 6}]}]},
        {"name": "ZoomIn"}, {"name": "ZoomOut", "transform": {"position": [0, 0, -5]}}]},
      {"name": "Controllers", "components": [
        {"type": "CameraController", "_focusPoint": "CameraRig", "_cameraParent": "CameraRig/CameraParent",
         "_zoomInMax": "CameraRig/ZoomIn", "_zoomOutMax": "CameraRig/ZoomOut"},
        {"type": "MapBounds", "extents": [10, 6, 5]}, {"type": "InputController"}, {"type": "UIDraggableCameraNew"},
        {"type": "BenchTileManager"}]},
      {"name": "Map", "components": [{"type": "Map"}], "children": [
        {"name": "Tiles", "children": [)" + tiles + R"(]},
        {"name": "Nodes", "children": [)" + nodes + R"(]}]}]})";
}

// The types are registered first, because the scene names its components by string and the builder
// has to find a type for each name when the scene is loaded.
void BM_BoardFrame(benchmark::State& state) {
    engine::testing::HeadlessHost host;
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::ui::RegisterUITypes();
    engine::fsm::RegisterTypes();
    RegisterBoardTypes();
    (void)engine::SortingLayer::SetLayerNames({"Default", "Board", "Nodes"});

    // BenchTileManager exists only in this benchmark, so RegisterBoardTypes cannot cover it.
    engine::assets::Register<BenchTileManager>("BenchTileManager");
    auto file = engine::assets::SceneFile::FromText(BoardScene(), "BenchBoard.scene.json");
    if (!file) {
        state.SkipWithError(file.error().message.c_str());
        return;
    }
    // The name given here is the one LoadScene uses below; the scene comes from memory, with no
    // file on disk.
    engine::SceneManager::RegisterScene("BenchBoard", engine::assets::MakeSceneBuilder(std::move(file).value()));
    if (auto scene = engine::SceneManager::LoadScene("BenchBoard"); !scene) {
        state.SkipWithError(scene.error().message.c_str());
        return;
    }
    // The scene text names no sprites, so they are set here. Two sprites are shared by all 660
    // renderers: 60 tiles, 300 nodes and 300 markers.
    auto tileSprite = engine::Sprite::Solid(engine::Color(0.5f, 0.4f, 0.3f, 1));
    auto nodeSprite = engine::Sprite::Solid(engine::Color(1, 0.8f, 0.1f, 1));
    // A marker has no MapTile, so it takes the node sprite along with its parent.
    for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>(true))
        r->setSprite(r->gameObject()->GetComponent<MapTile>() ? tileSprite : nodeSprite);
    // Gives the components their first frames, the tile manager's Start included, before anything
    // on the board is revealed.
    host.Step(2);

    // The reveals come before the bounds update, which goes by the visible tiles. The extra frame
    // afterwards keeps the work that this set-up causes out of the first timed frame.
    for (MapTile* t : engine::FindObjectsOfType<MapTile>(true)) t->Reveal(false, false);
    for (Node* n : engine::FindObjectsOfType<Node>(true)) n->Reveal(false, false);
    MapBounds::UpdateBoundsToVisibleTiles();
    host.Step(1);

    bool forth = true;
    int moves = 0;
    for (auto _ : state) {
        // Starts a new move as soon as the last one has ended, so the timed frames have the camera
        // under way. The targets alternate: the first move goes to (6, 3, 0) with 0.3, the second
        // to (-6, -3, 0) with 0.9, so a move never aims at where the camera already is.
        if (!CameraController::IsCameraMoving()) {
            ++moves;
            CameraController::MoveCameraTo(forth ? glm::vec3(6, 3, 0) : glm::vec3(-6, -3, 0), 10.0f, forth ? 0.3f : 0.9f);
            forth = !forth;
        }
        // One step is the whole measured unit, the null renderer's scene pass included.
        host.Step(1);
    }
    // Both counters guard the meaning of the timing: moves shows that the camera was really sent
    // back and forth, and quads that the last frame drew the board and not an empty view.
    state.counters["moves"] = moves;
    state.counters["quads"] = static_cast<double>(host.render().lastFrame().quads);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
