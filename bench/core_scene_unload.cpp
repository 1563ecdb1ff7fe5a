// Unloading a scene of 100,000 root objects (each with a behaviour): the unload itself (every
// OnDisable and OnDestroy, the scene taken out), and the same with the memory freed at the end
// of that frame.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

class Idle : public engine::Behaviour {};

constexpr int kRoots = 100000;

void RegisterScenes() {
    engine::SceneManager::RegisterScene("Crowd", [](engine::Scene&) -> engine::Result<void> {
        for (int i = 0; i < kRoots; ++i) engine::GameObject::Create("o")->AddComponent<Idle>();
        return {};
    });
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) -> engine::Result<void> { return {}; });
}

void Unload(benchmark::State& state, bool timeTheFree) {
    engine::testing::HeadlessWorld world;
    RegisterScenes();
    for (auto _ : state) {
        state.PauseTiming();
        (void)engine::SceneManager::LoadScene("Crowd");
        world.Step();
        state.ResumeTiming();
        (void)engine::SceneManager::LoadScene("Empty");  // unloads the crowd
        if (!timeTheFree) state.PauseTiming();
        world.Step();  // the frame's end frees it
        if (!timeTheFree) state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRoots);
}

void BM_UnloadSceneOf100000Roots(benchmark::State& state) { Unload(state, false); }
BENCHMARK(BM_UnloadSceneOf100000Roots)->Unit(benchmark::kMillisecond);

void BM_UnloadAndFreeSceneOf100000Roots(benchmark::State& state) { Unload(state, true); }
BENCHMARK(BM_UnloadAndFreeSceneOf100000Roots)->Unit(benchmark::kMillisecond);

}  // namespace
