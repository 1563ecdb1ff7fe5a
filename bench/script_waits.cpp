// Script waits: 500 machines, each holding its state in a wait tested every frame (WaitForNew,
// WaitForCounter, WaitForFlag and WaitForFSM in turn), none of which is met.
// Goal in release: a frame under 0.5 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fsm/Fsm.h"
#include "engine/testing/HeadlessWorld.h"
#include "play/GraphActions/Common/FlagActions.h"
#include "play/GraphActions/Common/MachineActions.h"
#include "play/GraphActions/Vor/WaitActions.h"

namespace {

using engine::fsm::Machine;

constexpr int kMachines = 500;

Machine& NewMachine(const std::string& name) {
    auto* go = engine::GameObject::Create(name);
    Machine& m = go->AddComponent<engine::fsm::MachineComponent>()->machine();
    m.AddVariable<int>("count", 0);
    m.AddVariable<bool>("flag", false);
    return m;
}

// Machine i waits in the kind i % 4; the WaitForFSM ones wait on `busy`, which never finishes.
void AddWait(Machine& m, int i, engine::GameObject* busy) {
    auto& wait = m.AddState("Wait");
    switch (i % 4) {
        case 0: {
            auto* a = wait.AddAction<WaitForNew>();
            a->LeftSide = m.Bind<int>("count");
            a->Operator = ConditionOperator::GreaterThan;
            a->RightSide = 10;
            a->ContinueEvent = engine::fsm::EventId::Get("GO");
            break;
        }
        case 1: {
            auto* a = wait.AddAction<WaitForCounter>();
            a->variable = m.Bind<int>("count");
            a->conditionOperator = ConditionOperator::GreaterThan;
            a->value = 10;
            a->continueEvent = engine::fsm::EventId::Get("GO");
            break;
        }
        case 2: {
            auto* a = wait.AddAction<WaitForFlag>();
            a->boolVariable = m.Bind<bool>("flag");
            a->EventToFire = engine::fsm::EventId::Get("GO");
            break;
        }
        default: wait.AddAction<WaitForFSM>()->FsmToYieldOn = engine::Ref<engine::GameObject>(busy); break;
    }
}

void BM_FrameOf500WaitingMachines(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    Machine& busy = NewMachine("Busy");
    busy.AddState("Forever");
    std::vector<Machine*> machines;
    for (int i = 0; i < kMachines; ++i) {
        Machine& m = NewMachine("M" + std::to_string(i));
        AddWait(m, i, busy.owner());
        machines.push_back(&m);
    }
    world.Step();  // start them
    for (auto _ : state) world.Step();
    for (Machine* m : machines)
        if (m->activeStateName() != "Wait" || m->activeState()->actions()[0]->finished())
            state.SkipWithError("a machine stopped waiting");
    state.SetItemsProcessed(state.iterations() * kMachines);
}
BENCHMARK(BM_FrameOf500WaitingMachines)->Unit(benchmark::kMicrosecond);

}  // namespace
