/*
 * Prepares a slide puzzle from a random database layout of the script's size and difficulty, or
 * from a saved layout, and opens it with the script's image. The layout is a plain list of ints,
 * so assignment already copies it and DeepCopy is not needed as in the kinds that hold pointers.
 * Every layout is checked against Size before it becomes state.
 */
#include "puzzles/Actions/DisplaySlidePuzzle.h"

#include "puzzles/Host/PuzzleViewController.h"
#include "session/Models/VorDBManager.h"

namespace Qor::Vor::Actions {

void DisplaySlidePuzzle::Describe(engine::assets::TypeBuilder<DisplaySlidePuzzle>& t) {
    DisplayPuzzleBase::Describe(t);
    t.Field("Size", &DisplaySlidePuzzle::Size)
        .Field("DifficultyMin", &DisplaySlidePuzzle::DifficultyMin)
        .Field("DifficultyMax", &DisplaySlidePuzzle::DifficultyMax)
        .Field("Image", &DisplaySlidePuzzle::Image)
        .Field("AbilityType", &DisplaySlidePuzzle::AbilityType);
}

// An empty string means no error; only the presence of an image path is tested, not whether the
// image loads.
std::string DisplaySlidePuzzle::ErrorCheck() const { return Image.HasPath() ? std::string() : "Puzzle image is null"; }

std::shared_ptr<DisplaySlidePuzzle::DataType> DisplaySlidePuzzle::FromParameters() const {
    auto data = std::make_shared<DataType>();
    data->PuzzleType = Size;
    data->AbilityType = AbilityType;
    data->PuzzleImage = Image;
    return data;
}

// Returns null without a reason when there is no database or no matching model, and with one when
// the model's layout fails the check. Both end in an unsolved close, but only the second is logged
// as an error.
std::shared_ptr<DisplaySlidePuzzle::DataType> DisplaySlidePuzzle::MakeNewData(std::string& why) {
    const VorDatabase* db = VorDBManager::DB();
    const SlidePuzzleModel* model = db ? db->GetRandomSlidePuzzle(Size, DifficultyMin, DifficultyMax) : nullptr;
    if (!model) return nullptr;
    if (std::string fault = PicturePuzzleManagerBase::CheckLayout(model->Layout, Size); !fault.empty()) {
        why = "the slide layout " + model->name() + " cannot be played: " + fault;
        return nullptr;
    }
    auto data = FromParameters();
    data->PuzzleLayout = model->Layout;
    return data;
}

std::shared_ptr<DisplaySlidePuzzle::DataType> DisplaySlidePuzzle::RestoreData(const SavedPuzzleSlide& saved,
                                                                               std::string& why) {
    if (saved.CurrentLayout.empty()) return nullptr;
    // Size comes from the script, not the record, so a layout saved under another size can be
    // refused here; the caller then warns and draws a new one.
    why = PicturePuzzleManagerBase::CheckLayout(saved.CurrentLayout, Size);
    if (!why.empty()) return nullptr;
    auto data = FromParameters();
    data->PuzzleLayout = saved.CurrentLayout;
    return data;
}

void DisplaySlidePuzzle::WriteLayout(SavedPuzzleSlide& saved) const {
    // Without state an empty list is written, which RestoreData treats as nothing saved.
    saved.CurrentLayout = _data ? _data->PuzzleLayout : std::vector<int>{};
}

void DisplaySlidePuzzle::StartPuzzle() {
    OpenOnHost([this](ClosedCallback done) { return PuzzleViewController::StartPicturePuzzle(_data, std::move(done)); });
}

}  // namespace Qor::Vor::Actions
