// State machines: 1,000 machines, each taking one event and one transition a frame.
// Goal in release: a frame under 1 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fsm/Fsm.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using engine::fsm::EventId;
using engine::fsm::Machine;

constexpr int kMachines = 1000;

std::int64_t g_entries = 0;  // state entries, to check that every machine switched every frame

// Sends FLIP to its own machine every frame: the machine takes it once its update pass ends.
class Flip final : public engine::fsm::Action {
public:
    void OnEnter() override { ++g_entries; }
    void OnUpdate() override { SendEvent(flip); }
    EventId flip = EventId::Get("FLIP");
};

// Ping and Pong, each with one action and a transition on FLIP to the other.
Machine& MakeMachine(int i) {
    auto* go = engine::GameObject::Create("M" + std::to_string(i));
    Machine& m = go->AddComponent<engine::fsm::MachineComponent>()->machine();
    auto& ping = m.AddState("Ping");
    auto& pong = m.AddState("Pong");
    ping.AddAction<Flip>();
    pong.AddAction<Flip>();
    ping.AddTransition(EventId::Get("FLIP"), pong);
    pong.AddTransition(EventId::Get("FLIP"), ping);
    return m;
}

// Whole frames of the world: each machine is updated, sends itself an event and switches state.
void BM_FrameOf1000Machines(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    std::vector<Machine*> machines;
    for (int i = 0; i < kMachines; ++i) machines.push_back(&MakeMachine(i));
    world.Step();  // start them
    g_entries = 0;
    for (auto _ : state) world.Step();
    if (g_entries != static_cast<std::int64_t>(state.iterations()) * kMachines)
        state.SkipWithError("not every machine switched state every frame");
    state.SetItemsProcessed(g_entries);  // transitions
}
BENCHMARK(BM_FrameOf1000Machines)->Unit(benchmark::kMicrosecond);

// The event and the transition alone: 1,000 events sent from outside, each switching a machine.
void BM_EventAndTransitionOf1000Machines(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    std::vector<Machine*> machines;
    for (int i = 0; i < kMachines; ++i) machines.push_back(&MakeMachine(i));
    world.Step();
    const EventId flip = EventId::Get("FLIP");
    g_entries = 0;
    for (auto _ : state)
        for (Machine* m : machines) m->SendEvent(flip);
    if (g_entries != static_cast<std::int64_t>(state.iterations()) * kMachines)
        state.SkipWithError("not every event made a transition");
    state.SetItemsProcessed(g_entries);
}
BENCHMARK(BM_EventAndTransitionOf1000Machines)->Unit(benchmark::kMicrosecond);

}  // namespace
