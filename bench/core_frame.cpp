// One frame of the host's loop: 10,000 active objects with one behaviour each, and 10,000
// routines waiting a frame each.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

// Times whole world steps, with the objects or routines made beforehand and two untimed steps run
// first, so that start-up work stays out of the loop. One benchmark loads the Update path through
// Spinner; the other keeps a single Idle host, so its time goes mainly to resuming the Forever
// routines.
class Spinner : public engine::Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += engine::Time::deltaTime(); }
};

class Idle : public engine::Behaviour {};

engine::Routine Forever(int* counter) {
    // The loop never ends, so each routine is still waiting in every measured frame; the co_await
    // is what hands control back.
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

void BM_FrameOf10000Behaviours(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    world.Step(2);  // starts done
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FrameResuming10000Routines(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    int counter = 0;
    auto* host = engine::GameObject::Create("host")->AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i) host->StartCoroutine(Forever(&counter));
    world.Step(2);
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameResuming10000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
