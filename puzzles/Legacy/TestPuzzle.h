#pragma once
// TestPuzzle: a development aid that opens a rotate puzzle of its inputs when its object starts.
// The game's scenes do not use it.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace Qor::Tests {

class TestPuzzle : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<TestPuzzle>& t) {
        t.Field("PuzzleSkin", &TestPuzzle::PuzzleSkin)
            .Field("Difficulty", &TestPuzzle::Difficulty)
            .Field("SymbolsUsed", &TestPuzzle::SymbolsUsed)
            .Field("DialSymbolsHidden", &TestPuzzle::DialSymbolsHidden)
            .Field("SolutionSymbolsHidden", &TestPuzzle::SolutionSymbolsHidden);
    }
    int PuzzleSkin = 0;
    int Difficulty = 0;
    int SymbolsUsed = 6;
    int DialSymbolsHidden = 0;
    int SolutionSymbolsHidden = 0;

    void Start() override;
};

}  // namespace Qor::Tests
