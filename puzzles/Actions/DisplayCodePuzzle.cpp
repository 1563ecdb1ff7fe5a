/*
 * Builds, restores and saves the state of a code puzzle for the shared flow in DisplayPuzzleKind.
 * InitializeData tries RestoreData on a registry record first and falls back to MakeNewData, which
 * takes the script's fixed code or draws a random one. Both start from FromParameters, so skin,
 * ability and sizes come from the script even for a restored puzzle. StartPuzzle then hands the
 * shared state to the host.
 */
#include "puzzles/Actions/DisplayCodePuzzle.h"

#include "engine/core/Random.h"
#include "puzzles/Host/PuzzleViewController.h"

namespace Qor::Vor::Actions {

void DisplayCodePuzzle::Describe(engine::assets::TypeBuilder<DisplayCodePuzzle>& t) {
    DisplayPuzzleBase::Describe(t);
    t.Field("SolutionSize", &DisplayCodePuzzle::SolutionSize)
        .Field("SymbolSize", &DisplayCodePuzzle::SymbolSize)
        .Field("PuzzleSkin", &DisplayCodePuzzle::PuzzleSkin)
        .Field("AbilityType", &DisplayCodePuzzle::AbilityType)
        .Field("PredeterminedSolution", &DisplayCodePuzzle::PredeterminedSolution);
}

// An empty PredeterminedSolution selects the random code in MakeNewData.
void DisplayCodePuzzle::Reset() {
    SolutionSize = 4;
    SymbolSize = 6;
    PredeterminedSolution = std::string();
}

std::shared_ptr<DisplayCodePuzzle::DataType> DisplayCodePuzzle::FromParameters() const {
    auto data = std::make_shared<DataType>();
    data->SolutionSize = SolutionSize;
    data->SymbolSize = SymbolSize;
    data->PuzzleSkin = PuzzleSkin;
    data->AbilityType = AbilityType;
    return data;
}

// Only impossible sizes give null with a reason; an unusable fixed code is logged and replaced by
// a random one, so the script still gets a puzzle.
std::shared_ptr<DisplayCodePuzzle::DataType> DisplayCodePuzzle::MakeNewData(std::string& why) {
    if (SolutionSize < 1 || SymbolSize < 1) {
        why = "the code needs at least one slot and one symbol";
        return nullptr;
    }
    auto data = FromParameters();
    const std::string fixed = Get(PredeterminedSolution);
    if (!fixed.empty()) {
        engine::nrbf::List<int> digits;
        std::string fault;
        for (char c : fixed) {
            if (c < '0' || c > '9') {
                fault = "the character '" + std::string(1, c) + "' is not a digit";
                break;
            }
            // Symbols count from 0, so with SymbolSize 6 the digits 0 to 5 pass and 6 is refused.
            // One character per symbol also means that a fixed code reaches no symbol above 9.
            if (c - '0' >= SymbolSize) {
                fault = "the digit " + std::string(1, c) + " is not below the symbol count " + std::to_string(SymbolSize);
                break;
            }
            digits.push_back(c - '0');
        }
        // Checked only without an earlier fault, because a break leaves digits short. With
        // SolutionSize 4, "0352" gives 0, 3, 5, 2, while "035" is refused as 3 digits.
        if (fault.empty() && static_cast<int>(digits.size()) != SolutionSize)
            fault = "it has " + std::to_string(fixed.size()) + " digits, not " + std::to_string(SolutionSize);
        if (fault.empty()) {
            data->PuzzleSolution = std::move(digits);
            return data;
        }
        engine::Log::Error("The predetermined solution \"" + fixed + "\" of " + Where() + " cannot be entered (" + fault +
                           "); a random code is used");
    }
    for (int i = 0; i < SolutionSize; ++i) data->PuzzleSolution.push_back(engine::Random::Range(0, SymbolSize));
    return data;
}

std::shared_ptr<DisplayCodePuzzle::DataType> DisplayCodePuzzle::RestoreData(const SavedPuzzleCode& saved,
                                                                             std::string& why) {
    if (saved.Solution.empty()) return nullptr;
    // Checked against the script's present sizes, so a record that no longer fits them is refused
    // and the caller makes a new code.
    why = CodePuzzleManagerBase::CheckLayout(saved.Solution, saved.GuessHistory, SolutionSize, SymbolSize);
    if (!why.empty()) return nullptr;
    auto data = FromParameters();
    data->PuzzleSolution = saved.Solution;
    data->GuessHistory = DeepCopy(saved.GuessHistory);
    return data;
}

// The solution is a list of plain ints and copies by value; the guess history holds pointers and
// needs DeepCopy, or later guesses would show up in the record.
void DisplayCodePuzzle::WriteLayout(SavedPuzzleCode& saved) const {
    saved.Solution = _data ? _data->PuzzleSolution : engine::nrbf::List<int>{};
    saved.GuessHistory = _data ? DeepCopy(_data->GuessHistory) : CodeGuessHistory{};
}

void DisplayCodePuzzle::StartPuzzle() {
    OpenOnHost([this](ClosedCallback done) { return PuzzleViewController::StartCodePuzzle(_data, std::move(done)); });
}

}  // namespace Qor::Vor::Actions
