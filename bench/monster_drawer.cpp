// MonsterDrawerSlideFrame: one frame of the sample scenario with 40 monsters and 20 items
// registered while the monster drawer slides in (goal in release: under 2 ms). When the slide has
// ended, the drawer is put away and opened again outside the timing.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Models/VorDatabase.h"

namespace {

constexpr int kMonsters = 40;
constexpr int kItems = 20;

/// The sample scenario in its Investigator phase with the monsters and items; a reason when it
/// could not be set up.
std::string StartScenario(engine::testing::HeadlessWorld& world) {
    if (std::string error = vor_bench::StartSampleScenario(world); !error.empty()) return error;
    const VorDatabase* db = VorDBManager::DB();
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
