// MonsterDrawerSlideFrame: one frame of the sample scenario with 40 monsters and 20 items
// registered while the monster drawer slides in (goal in release: under 2 ms). When the slide has
// ended, the drawer is put away and opened again outside the timing.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/GameController.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/GameData.h"

namespace {

constexpr int kMonsters = 40;
constexpr int kItems = 20;
constexpr const char* kScene = "Greyhallow_v1";

/// The sample scenario in its Investigator phase; a reason when it could not be set up.
std::string StartScenario(engine::testing::HeadlessWorld& world) {
    vor_bench::InitializeGameWithDatabase();
    const VorDatabase* db = VorDBManager::DB();
    if (!db) return "no content database";
    engine::GameObject* root = engine::GameObject::Create("AppRoot");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<UserCollectionManager>();
    const std::string path = VOR_SOURCE_DIR "/content/scenarios/Greyhallow_v1.scene.json";
    auto text = engine::files::ReadText(path);
    if (!text) return "the scene could not be read";
    auto file = engine::assets::SceneFile::FromText(text.value(), path);
    if (!file) return file.error().message;
    engine::SceneManager::RegisterScene(kScene, engine::assets::MakeSceneBuilder(std::move(file).value()));
    auto model = std::make_shared<GameDataModel>();
    model->GameScenario = db->GetScenario(1);
    model->GameVariant = db->GetVariantByName(kScene);
    for (const auto& investigator : db->Investigators())
        if (model->Investigators.size() < 2) model->Investigators.push_back(investigator.get());
    GameData::Initialize(model);
    if (!engine::SceneManager::LoadScene(kScene)) return "the scene did not load";
    world.Step(2);
    GameController::StartGame();
    world.StepSeconds(0.5);
    GameController::EndCurrentPhase(false);
    for (int i = 0; Manager<Vor_NodeMonster>::Count() < kMonsters; ++i)
        Vor_MonsterManager::SpawnMonster(db->Monsters()[static_cast<std::size_t>(i) % db->Monsters().size()].get(), "");
    for (int i = 0; Manager<Vor_NodeItem>::Count() < kItems && i < 10 * kItems; ++i)
        Vor_ItemManager::SpawnItem(db->Items()[static_cast<std::size_t>(i) % db->Items().size()].get());
    if (Manager<Vor_NodeItem>::Count() < kItems) return "the items could not be spawned";
    if (!Vor_MonsterMenuViewManager::Live()) return "no monster drawer";
    return {};
}

void MonsterDrawerSlideFrame(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    if (const std::string error = StartScenario(world); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* drawer = dynamic_cast<Vor_MonsterMenuViewManager*>(Vor_MonsterMenuViewManager::Live());
    for (auto _ : state) {
        if (!drawer->IsTweening(true)) {
            state.PauseTiming();
            Vor_MonsterMenuViewManager::Hide();
            world.StepSeconds(1.0);
            Vor_MonsterMenuViewManager::Show();
            state.ResumeTiming();
        }
        world.Step();
    }
    state.counters["Monsters"] = Manager<Vor_NodeMonster>::Count();
    state.counters["Entries"] = static_cast<double>(drawer->items().size());
    state.counters["Items"] = Manager<Vor_NodeItem>::Count();
    VorDBManager::Reset();
}
BENCHMARK(MonsterDrawerSlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
