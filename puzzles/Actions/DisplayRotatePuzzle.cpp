/*
 * Generates a dial layout from the script's numbers, or restores a saved one, for the flow in
 * DisplayPuzzleKind. No database is involved, so new state does not depend on finding a model.
 * Saved dials are checked and deep-copied, and the host plays on the shared state record.
 */
#include "puzzles/Actions/DisplayRotatePuzzle.h"

#include "puzzles/Host/PuzzleViewController.h"

namespace Qor::Vor::Actions {

void DisplayRotatePuzzle::Describe(engine::assets::TypeBuilder<DisplayRotatePuzzle>& t) {
    DisplayPuzzleBase::Describe(t);
    t.Field("PuzzleSkin", &DisplayRotatePuzzle::PuzzleSkin)
        .Field("Difficulty", &DisplayRotatePuzzle::Difficulty)
        .Field("SymbolsUsed", &DisplayRotatePuzzle::SymbolsUsed)
        .Field("DialSymbolsHidden", &DisplayRotatePuzzle::DialSymbolsHidden)
        .Field("SolutionSymbolsHidden", &DisplayRotatePuzzle::SolutionSymbolsHidden)
        .Field("AbilityType", &DisplayRotatePuzzle::AbilityType);
}

// Holds just what new and restored puzzles have in common; the generation inputs are added in
// MakeNewData.
std::shared_ptr<DisplayRotatePuzzle::DataType> DisplayRotatePuzzle::FromParameters() const {
    auto data = std::make_shared<DataType>();
    data->AbilityType = AbilityType;
    data->PuzzleSkin = PuzzleSkin;
    return data;
}

// The reason parameter is unnamed because this kind never returns null, so InitializeData always
// gets a state to register.
std::shared_ptr<DisplayRotatePuzzle::DataType> DisplayRotatePuzzle::MakeNewData(std::string&) {
    auto data = FromParameters();
    data->NumberOfSymbols = SymbolsUsed;
    data->NumberOfSymbolsHidden = DialSymbolsHidden;
    data->NumberOfSolutionsHidden = SolutionSymbolsHidden;
    data->Difficulty = Difficulty;
    // Must come after the assignments above, as the generator gets its inputs only through the
    // record. Where() names the script's object and state for its messages.
    RotatePuzzleManagerBase::CreatePuzzleSolution(*data, Where());
    return data;
}

std::shared_ptr<DisplayRotatePuzzle::DataType> DisplayRotatePuzzle::RestoreData(const SavedPuzzleRotate& saved,
                                                                                 std::string& why) {
    // An empty layout means nothing was saved and leaves the reason empty, so a new puzzle is
    // generated without a warning.
    if (saved.CurrentLayout.empty()) return nullptr;
    why = RotatePuzzleManagerBase::CheckLayout(saved.CurrentLayout);
    if (!why.empty()) return nullptr;
    auto data = FromParameters();
    data->PuzzleLayout = DeepCopy(saved.CurrentLayout);
    return data;
}

void DisplayRotatePuzzle::WriteLayout(SavedPuzzleRotate& saved) const {
    // New dial records keep later turns in the live puzzle out of the saved one.
    saved.CurrentLayout = _data ? DeepCopy(_data->PuzzleLayout) : decltype(saved.CurrentLayout){};
}

void DisplayRotatePuzzle::StartPuzzle() {
    OpenOnHost([this](ClosedCallback done) { return PuzzleViewController::StartRotatePuzzle(_data, std::move(done)); });
}

}  // namespace Qor::Vor::Actions
