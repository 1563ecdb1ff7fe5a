// Throughput of the services' main-thread dispatcher: four worker threads queue delegates while the
// main thread runs frames, each of which drains the queue once. Goal: at least 1 million events a
// second, end to end (queued on the workers and run on the main thread).

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Foundation/EventManager.h"

using VelmoraNet::Foundation::Delegate;
using VelmoraNet::Foundation::EventManager;

namespace {

void BM_QueueEventFromFourThreadsOneDrainAFrame(benchmark::State& state) {
    constexpr int kThreads = 4;
    const int perThread = static_cast<int>(state.range(0));
    const long total = static_cast<long>(kThreads) * perThread;

    engine::testing::HeadlessWorld world;
    EventManager* dispatcher = engine::GameObject::Create("dispatcher")->AddComponent<EventManager>();
    long handled = 0;  // main thread only: the delegates run there
    const Delegate<int> onEvent{"OnEvent", [&handled](int) { ++handled; }};
    long frames = 0;

    for (auto _ : state) {
        handled = 0;
        std::atomic<bool> go{false};
        std::vector<std::thread> producers;
        for (int t = 0; t < kThreads; ++t) {
            producers.emplace_back([&] {
                while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
                for (int i = 0; i < perThread; ++i) dispatcher->QueueEvent(onEvent, i);
            });
        }
        go.store(true, std::memory_order_release);
        while (handled < total) {
            world.Step();
            ++frames;
        }
        for (auto& p : producers) p.join();
    }
    state.SetItemsProcessed(state.iterations() * total);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_QueueEventFromFourThreadsOneDrainAFrame)
    ->Arg(250'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
