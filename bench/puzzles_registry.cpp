// The registry of puzzles in progress: Save() of 20 puzzles (each a code puzzle with a history of
// three guesses), and Load() of their records into a scene of 2,000 objects and 300 machines.
// Goals in release: Save under 0.2 ms, Load under 2 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fsm/Fsm.h"
#include "engine/testing/HeadlessWorld.h"
#include "puzzles/Actions/DisplayCodePuzzle.h"
#include "puzzles/PuzzleTypes.h"
#include "puzzles/Registry/Vor_PuzzleManager.h"

namespace {

using Qor::Vor::Vor_PuzzleManager;
using Qor::Vor::Actions::DisplayCodePuzzle;

constexpr int kAreas = 20, kObjectsPerArea = 100, kMachines = 300, kPuzzles = 20;

struct Board {
    Board() {
        engine::fsm::RegisterTypes();
        Qor::Vor::RegisterPuzzleTypes();
        engine::GameObject::Create("Registry")->AddComponent<Vor_PuzzleManager>();
        int machines = 0;
        for (int a = 0; a < kAreas; ++a) {
            auto* area = engine::GameObject::Create("Area" + std::to_string(a));
            for (int o = 0; o < kObjectsPerArea; ++o) {
                auto* go = engine::GameObject::Create("Object" + std::to_string(o), area->transform());
                // Every 6th or 7th object carries a machine; the first of each area opens a puzzle.
                if (machines >= kMachines || o % 7 != 0) continue;
                ++machines;
                engine::fsm::Machine& m = go->AddComponent<engine::fsm::MachineComponent>()->machine();
                m.AddState("Idle");
                auto& puzzle = m.AddState("Puzzle");
                if (o == 0 && static_cast<int>(actions.size()) < kPuzzles) actions.push_back(puzzle.AddAction<DisplayCodePuzzle>());
            }
        }
        world.Step();
        for (DisplayCodePuzzle* action : actions) {
            action->InitializeData();
            for (int g = 0; g < 3; ++g) {
                auto guess = std::make_shared<Qor::Vor::CodePuzzleGuessAttemptBase::CodePuzzleGuessData>();
                guess->SolutionGuess = {g, g, 1, 2};
                guess->ExactMatches = 1;
                action->_data->GuessHistory.push_back(guess);
            }
            action->_data->TotalMoves = 3;
        }
    }
    engine::testing::HeadlessWorld world;
    std::vector<DisplayCodePuzzle*> actions;
};

void BM_SaveOf20Puzzles(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        auto saved = Vor_PuzzleManager::Save();
        benchmark::DoNotOptimize(saved);
        if (!saved || saved->size() != kPuzzles) state.SkipWithError("not every puzzle was saved");
    }
}
BENCHMARK(BM_SaveOf20Puzzles)->Unit(benchmark::kMicrosecond);

void BM_LoadOf20PuzzlesInto2000Objects(benchmark::State& state) {
    Board board;
    const auto saved = Vor_PuzzleManager::Save();
    auto* registry = engine::GameObject::Find("Registry")->GetComponent<Vor_PuzzleManager>();
    for (auto _ : state) {
        Vor_PuzzleManager::Load(saved);
        if (registry->EntryCount() != kPuzzles) state.SkipWithError("not every puzzle was matched");
    }
}
BENCHMARK(BM_LoadOf20PuzzlesInto2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
