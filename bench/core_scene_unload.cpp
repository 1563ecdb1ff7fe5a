// Unloading a scene of 100,000 root objects (each with a behaviour), freeing them included.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

class Idle : public engine::Behaviour {};

constexpr int kRoots = 100000;

void BM_UnloadSceneOf100000Roots(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    engine::SceneManager::RegisterScene("Crowd", [](engine::Scene&) -> engine::Result<void> {
        for (int i = 0; i < kRoots; ++i) engine::GameObject::Create("o")->AddComponent<Idle>();
        return {};
    });
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) -> engine::Result<void> { return {}; });
    for (auto _ : state) {
        state.PauseTiming();
        (void)engine::SceneManager::LoadScene("Crowd");
        world.Step();
        state.ResumeTiming();
        (void)engine::SceneManager::LoadScene("Empty");  // unloads the crowd
        world.Step();                                    // and frees it
    }
    state.SetItemsProcessed(state.iterations() * kRoots);
}
BENCHMARK(BM_UnloadSceneOf100000Roots)->Unit(benchmark::kMillisecond);

}  // namespace
