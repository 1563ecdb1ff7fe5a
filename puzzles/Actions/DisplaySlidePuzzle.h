/*
 * Holds the script's settings for one slide puzzle and declares the hooks that supply its state
 * record, either a new one or one rebuilt from a SavedPuzzleSlide. Both hooks return a shared
 * pointer and take a string for the reason of a failure.
 */
#pragma once
// DisplaySlidePuzzle: opens a slide puzzle of the script's picture, drawn from the content
// database's slide layouts of the script's grid.

#include "engine/assets/ResourceRef.h"
#include "engine/render/Texture.h"
#include "puzzles/Actions/DisplayPuzzleKind.h"
#include "puzzles/PicturePuzzle/PicturePuzzleData.h"

namespace Qor::Vor::Actions {

class DisplaySlidePuzzle final : public DisplayPuzzleKind<PicturePuzzleManagerBase::PuzzleSlideData, SavedPuzzleSlide> {
public:
    static void Describe(engine::assets::TypeBuilder<DisplaySlidePuzzle>& t);

    PicturePuzzleManagerBase::PicturePuzzleType Size = PicturePuzzleManagerBase::PicturePuzzleType::Puzzle3x3;
    int DifficultyMin = 0;
    int DifficultyMax = 0;
    engine::assets::ResourceRef<engine::Texture> Image;
    PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;

    void StartPuzzle() override;
    std::string ErrorCheck() const override;
    // Points into the live record instead of copying it, so the pointer must not outlive that
    // record. Null means there is no record yet.
    const std::vector<int>* CurrentLayout() const { return _data ? &_data->PuzzleLayout : nullptr; }

protected:
    std::shared_ptr<DataType> MakeNewData(std::string& why) override;
    std::shared_ptr<DataType> RestoreData(const SavedPuzzleSlide& saved, std::string& why) override;
    void WriteLayout(SavedPuzzleSlide& saved) const override;

private:
    std::shared_ptr<DataType> FromParameters() const;
};

}  // namespace Qor::Vor::Actions
