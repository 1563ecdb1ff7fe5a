// ScenarioPreload: a generated variant (60 tiles, 300 nodes with small machines, 60 spawn
// points) preloaded out of a cached "scenarios" bundle until the game is in Setup (goal in
// release: under 100 ms). The bundle is packed and cached once; each run drops the scene after.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "BenchBoards.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/bundles/ContentPacker.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UITypes.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/Common/GameStartup.h"
#include "session/GameController.h"
#include "session/Vor/Vor_LevelLoader.h"

namespace {

constexpr int kTiles = 60;
constexpr int kNodesPerTile = 5;  // 300 nodes

using vor_bench::Machine;

// Builds the scene as JSON text in one pass over the tiles: tiles and nodes gather in two separate
// strings, which are then spliced into the "Tiles" and "Nodes" children of "Map". A node takes the
// position of its tile, so the five nodes of a tile share one spot, and only names such as
// Tile3_Node2 tell them apart.
std::string GeneratedScene() {
    std::string tiles, nodes;
    for (int t = 0; t < kTiles; ++t) {
        const std::string name = "Tile" + std::to_string(t);
        const std::string pos = vor_bench::TilePosition(t);
        if (t) tiles += ",";
        tiles += vor_bench::Tile(name, pos);
        for (int n = 0; n < kNodesPerTile; ++n) {
            // The test is on the string and not on n, because n starts again at 0 for each tile:
            // at t = 1, n = 0 the list already holds five nodes and needs a comma.
            if (!nodes.empty()) nodes += ",";
            const std::string node = name + "_Node" + std::to_string(n);
            nodes += R"({"name": ")" + node + R"(", "transform": {"position": )" + pos + R"(}, "components": [
                {"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [0.5, 0.5, 2]}, )" +
                     Machine(node) + R"(, {"type": "Vor_NodeBase"}]})";
        }
    }
    return R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController"}, {"type": "Vor_SpawnPointManager"}, {"type": "Vor_RoomManager"}]},
      {"name": "Story", "components": [)" +
           Machine("Story") + R"(, {"type": "Vor_ScenarioController"}]},
      {"name": "Map", "components": [{"type": "Vor_MapTileManager"}, {"type": "Vor_Map"}], "children": [
        {"name": "Tiles", "children": [)" +
           tiles + R"(]}, {"name": "Nodes", "children": [)" + nodes + R"(]}]}]})";
}

void ScenarioPreload(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::assets::InstallSceneFiles();
    engine::ui::RegisterUITypes();
    Qor::Common::InitializeGame({});
    using AssetBundles::AssetBundleManager;
    // The bundle manager is reached through static calls and the library may call this function
    // more than once while it settles on an iteration count, so the manager is reset before the
    // set-up and again after the loop.
    AssetBundleManager::Reset();

    engine::testing::TempDir dir;
    if (!engine::files::WriteFileAtomic(dir.path() / "content/scenarios/Gen_v1.scene.json", GeneratedScene())) {
        state.SkipWithError("the generated scene could not be written");
        return;
    }
    engine::bundles::PackOptions options{.contentDir = dir.path() / "content", .outDir = dir.path() / "server/AssetBundles", .version = "0.1.0"};
    if (!engine::bundles::PackContent(options)) {
        state.SkipWithError("the bundle could not be packed");
        return;
    }
    // Gives up after 5000 rounds, so after at least 5 seconds of sleeping. The condition is asked
    // once more at the end, so one met by the very last step still counts; it must therefore bear
    // being asked repeatedly.
    auto stepUntil = [&world](auto done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step();
        }
        return done();
    };
    // Repeats outDir and version from the pack options, so a change to either has to be made here
    // as well.
    AssetBundleManager::SetSourceAssetBundleURL("file://" + (dir.path() / "server/AssetBundles/0.1.0/").generic_string());
    auto manifest = AssetBundleManager::Initialize();
    std::string error;
    if (!stepUntil([&] { return manifest->isDone(); }) || !AssetBundleManager::LoadAssetBundle("scenarios", false, error) ||
        !stepUntil([] { return !AssetBundleManager::IsLoadingAssetBundle(); })) {
        state.SkipWithError("the bundle could not be cached");
        return;
    }
    // The load above only served to fill the cache; unloading here keeps the first timed preload
    // from finding the bundle already loaded.
    AssetBundleManager::UnloadAssetBundle("scenarios");

    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) { return engine::Result<void>(); });
    if (!engine::SceneManager::LoadScene("Empty")) {
        state.SkipWithError("no empty scene");
        return;
    }
    engine::GameObject* root = engine::GameObject::Create("AppRoot");
    // The loader has to outlive each scene change, both the preload's own and the return to
    // "Empty"; otherwise the pointer used in the loop would dangle.
    engine::DontDestroyOnLoad(root);
    auto* loader = root->AddComponent<Vor_LevelLoader>();

    for (auto _ : state) {
        // The wait ends only when the loader is done and the phase is Setup. Unlike stepUntil it
        // doesn't sleep between frames, which would inflate the measured time.
        loader->StartCoroutine(loader->CoroutinePreloadGame("Gen_v1", false, Cutscene::INVALID));
        while (loader->IsRoadRunning() || GameController::CurrentPhase() != GamePhase::Setup) world.Step();
        state.PauseTiming();
        if (!engine::SceneManager::LoadScene("Empty")) state.SkipWithError("the scene could not be dropped");
        // One untimed frame in the empty scene, so that its cost doesn't fall into the next
        // preload.
        world.Step();
        state.ResumeTiming();
    }
    AssetBundleManager::Reset();
}
BENCHMARK(ScenarioPreload)->Unit(benchmark::kMillisecond);

}  // namespace
