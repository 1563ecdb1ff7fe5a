/*
 * Copies the component's numbers into a fresh rotate puzzle record on Start, has a solution made
 * with the object's name, and asks the puzzle host to open it.
 */
#include "puzzles/Legacy/TestPuzzle.h"

#include "engine/core/GameObject.h"
#include "puzzles/Host/PuzzleViewController.h"

namespace Qor::Tests {

void TestPuzzle::Start() {
    using Data = Qor::Vor::RotatePuzzleManagerBase::RotatePuzzleData;
    auto data = std::make_shared<Data>();
    data->PuzzleSkin = static_cast<Data::RotatePuzzleSkin>(PuzzleSkin);
    data->NumberOfSymbols = SymbolsUsed;
    data->NumberOfSymbolsHidden = DialSymbolsHidden;
    data->NumberOfSolutionsHidden = SolutionSymbolsHidden;
    data->Difficulty = Difficulty;
    Qor::Vor::RotatePuzzleManagerBase::CreatePuzzleSolution(*data, gameObject()->name());
    // The outcome is dropped; without a host nothing opens.
    Qor::Vor::PuzzleViewController::StartRotatePuzzle(data, [](bool) {});
}

}  // namespace Qor::Tests
