/*
 * Sets up a pipe board from a random database model or from a saved record, and writes the running
 * board back into a record. A board is the tile layout together with its left start and right
 * exit; the three are checked, restored and saved as a unit. The script adds only skin and
 * ability, through FromParameters.
 */
#include "puzzles/Actions/DisplayPipePuzzle.h"

#include "puzzles/Host/PuzzleViewController.h"
#include "session/Models/VorDBManager.h"

namespace Qor::Vor::Actions {

void DisplayPipePuzzle::Describe(engine::assets::TypeBuilder<DisplayPipePuzzle>& t) {
    DisplayPuzzleBase::Describe(t);
    t.Field("DifficultyMin", &DisplayPipePuzzle::DifficultyMin)
        .Field("DifficultyMax", &DisplayPipePuzzle::DifficultyMax)
        .Field("PuzzleSkin", &DisplayPipePuzzle::PuzzleSkin)
        .Field("AbilityType", &DisplayPipePuzzle::AbilityType);
}

std::shared_ptr<DisplayPipePuzzle::DataType> DisplayPipePuzzle::FromParameters() const {
    auto data = std::make_shared<DataType>();
    data->PuzzleSkin = PuzzleSkin;
    data->AbilityType = AbilityType;
    return data;
}

// No database or no model in the difficulty range returns null with no reason, so the script takes
// its FailEvent without an error in the log.
std::shared_ptr<DisplayPipePuzzle::DataType> DisplayPipePuzzle::MakeNewData(std::string& why) {
    const VorDatabase* db = VorDBManager::DB();
    const PipePuzzleModel* model = db ? db->GetRandomPipePuzzle(DifficultyMin, DifficultyMax) : nullptr;
    if (!model) return nullptr;
    auto data = FromParameters();
    // Each tile becomes a new record, so that changes during play do not reach the model, which
    // later draws can return again.
    for (const auto& tile : model->Layout)
        data->PuzzleLayout.push_back(std::make_shared<PipePuzzleManagerBase::PipeTileData>(tile));
    data->Start_Left = model->Start_Left;
    data->Exit_Right = model->Exit_Right;
    // Runs after the edges are copied, since the check judges the tiles against the start and
    // exit.
    if (std::string fault = PipePuzzleManagerBase::CheckLayout(data->PuzzleLayout, data->Start_Left, data->Exit_Right);
        !fault.empty()) {
        why = "the pipe board " + model->name() + " cannot be played: " + fault;
        return nullptr;
    }
    return data;
}

std::shared_ptr<DisplayPipePuzzle::DataType> DisplayPipePuzzle::RestoreData(const SavedPuzzlePipe& saved,
                                                                             std::string& why) {
    if (saved.CurrentLayout.empty()) return nullptr;
    // The edges come from the record, not from a new model, because the saved tiles belong to
    // them. A failed check leaves the action's state untouched.
    why = PipePuzzleManagerBase::CheckLayout(saved.CurrentLayout, saved.Start_Left, saved.Exit_Right);
    if (!why.empty()) return nullptr;
    auto data = FromParameters();
    data->PuzzleLayout = DeepCopy(saved.CurrentLayout);
    data->Start_Left = saved.Start_Left;
    data->Exit_Right = saved.Exit_Right;
    return data;
}

void DisplayPipePuzzle::WriteLayout(SavedPuzzlePipe& saved) const {
    saved.CurrentLayout = _data ? DeepCopy(_data->PuzzleLayout) : decltype(saved.CurrentLayout){};
    // The getters fall back to Middle without state, so no null check is needed here.
    saved.Start_Left = Start_Left();
    saved.Exit_Right = Exit_Right();
}

void DisplayPipePuzzle::StartPuzzle() {
    OpenOnHost([this](ClosedCallback done) { return PuzzleViewController::StartPipePuzzle(_data, std::move(done)); });
}

}  // namespace Qor::Vor::Actions
