/*
 * Builds the state record of a tower puzzle and hands it to the view controller. A new record gets
 * its three zones from a random database model, and a restored one gets them from the save. Either
 * way the zones must pass CheckLayout before the script's settings are joined to them.
 */
#include "puzzles/Actions/DisplayTowerPuzzle.h"

#include "puzzles/Host/PuzzleViewController.h"
#include "session/Models/VorDBManager.h"

namespace Qor::Vor::Actions {

void DisplayTowerPuzzle::Describe(engine::assets::TypeBuilder<DisplayTowerPuzzle>& t) {
    DisplayPuzzleBase::Describe(t);
    t.Field("UseUniqueImage", &DisplayTowerPuzzle::UseUniqueImage)
        .Field("Image", &DisplayTowerPuzzle::Image)
        .Field("Size", &DisplayTowerPuzzle::Size)
        .Field("DifficultyMin", &DisplayTowerPuzzle::DifficultyMin)
        .Field("DifficultyMax", &DisplayTowerPuzzle::DifficultyMax)
        .Field("AbilityType", &DisplayTowerPuzzle::AbilityType);
}

std::string DisplayTowerPuzzle::ErrorCheck() const {
    // The check runs while authoring, where only a fixed value can be read.
    const bool unique = UseUniqueImage.IsLiteral() && UseUniqueImage.literal();
    // A flag that is not a literal passes here even without an image, since its value is unknown
    // until the script runs.
    return unique && !Image.HasPath() ? "Puzzle image is null" : std::string();
}

std::shared_ptr<DisplayTowerPuzzle::DataType> DisplayTowerPuzzle::FromParameters() const {
    auto data = std::make_shared<DataType>();
    data->PuzzleType = Size;
    data->AbilityType = AbilityType;
    data->UseUniqueTexture = Get(UseUniqueImage);
    data->PuzzleImage = Image;
    return data;
}

std::shared_ptr<DisplayTowerPuzzle::DataType> DisplayTowerPuzzle::MakeNewData(std::string& why) {
    const VorDatabase* db = VorDBManager::DB();
    const TowerPuzzleModel* model = db ? db->GetRandomTowerPuzzle(Size, DifficultyMin, DifficultyMax) : nullptr;
    // No database or no matching model leaves the reason untouched, unlike a layout that fails the
    // check below.
    if (!model) return nullptr;
    auto data = FromParameters();
    // The zone order becomes the index order of the layout: Zone_1 is entry 0 and Zone_3 is entry
    // 2.
    for (const auto* zone : {&model->Zone_1, &model->Zone_2, &model->Zone_3})
        data->PuzzleLayout.emplace_back(engine::nrbf::List<int>(zone->begin(), zone->end()));
    if (std::string fault = TowerPuzzleManagerBase::CheckLayout(data->PuzzleLayout, Size); !fault.empty()) {
        why = "the tower layout " + model->name() + " cannot be played: " + fault;
        return nullptr;
    }
    return data;
}

std::shared_ptr<DisplayTowerPuzzle::DataType> DisplayTowerPuzzle::RestoreData(const SavedTowerPuzzle& saved,
                                                                               std::string& why) {
    // An empty layout means nothing was saved, so it returns null without a reason.
    if (saved.CurrentLayout.empty()) return nullptr;
    // The save is checked against the script's present Size, so a layout saved for another height
    // is refused if it no longer fits.
    why = TowerPuzzleManagerBase::CheckLayout(saved.CurrentLayout, Size);
    if (!why.empty()) return nullptr;
    auto data = FromParameters();
    data->PuzzleLayout = saved.CurrentLayout;
    return data;
}

void DisplayTowerPuzzle::WriteLayout(SavedTowerPuzzle& saved) const {
    // Without a record this writes empty zones, which RestoreData reads as nothing saved.
    saved.CurrentLayout = _data ? _data->PuzzleLayout : TowerPuzzleManagerBase::Zones{};
}

void DisplayTowerPuzzle::StartPuzzle() {
    OpenOnHost([this](ClosedCallback done) { return PuzzleViewController::StartTowerPuzzle(_data, std::move(done)); });
}

}  // namespace Qor::Vor::Actions
