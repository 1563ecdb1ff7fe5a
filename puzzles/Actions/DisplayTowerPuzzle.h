/*
 * Holds the script's settings for one tower puzzle and declares the steps that turn them into a
 * state record. MakeNewData and RestoreData each start from FromParameters and add the zones,
 * while WriteLayout copies the zones back out for saving.
 */
#pragma once
// DisplayTowerPuzzle: opens a tower puzzle of the script's height, drawn from the content
// database's tower layouts.

#include "engine/assets/ResourceRef.h"
#include "engine/render/Texture.h"
#include "puzzles/Actions/DisplayPuzzleKind.h"
#include "puzzles/TowerPuzzle/TowerPuzzleData.h"

namespace Qor::Vor::Actions {

class DisplayTowerPuzzle final : public DisplayPuzzleKind<TowerPuzzleManagerBase::PuzzleTowerData, SavedTowerPuzzle> {
public:
    static void Describe(engine::assets::TypeBuilder<DisplayTowerPuzzle>& t);

    // May be bound to a script variable, so it is read through Get when the record is built.
    engine::fsm::BoolParam UseUniqueImage;
    engine::assets::ResourceRef<engine::Texture> Image;
    TowerPuzzleManagerBase::TowerPuzzleType Size = TowerPuzzleManagerBase::TowerPuzzleType::Height_4;
    int DifficultyMin = 0;
    int DifficultyMax = 0;
    PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;

    void StartPuzzle() override;
    std::string ErrorCheck() const override;
    // Points into the live record, so later moves show through it; null without a record.
    const TowerPuzzleManagerBase::Zones* CurrentLayout() const { return _data ? &_data->PuzzleLayout : nullptr; }

protected:
    std::shared_ptr<DataType> MakeNewData(std::string& why) override;
    std::shared_ptr<DataType> RestoreData(const SavedTowerPuzzle& saved, std::string& why) override;
    void WriteLayout(SavedTowerPuzzle& saved) const override;

private:
    std::shared_ptr<DataType> FromParameters() const;
};

}  // namespace Qor::Vor::Actions
