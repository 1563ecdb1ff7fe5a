/*
 * Declares the rotate kind, whose parameters feed a generator instead of a database search;
 * DisplayPuzzleKind drives the protected overrides.
 */
#pragma once
// DisplayRotatePuzzle: opens a rotate puzzle whose layout is generated from the script's inputs.

#include "puzzles/Actions/DisplayPuzzleKind.h"
#include "puzzles/RotatePuzzle/RotatePuzzleData.h"

namespace Qor::Vor::Actions {

class DisplayRotatePuzzle final : public DisplayPuzzleKind<RotatePuzzleManagerBase::RotatePuzzleData, SavedPuzzleRotate> {
public:
    static void Describe(engine::assets::TypeBuilder<DisplayRotatePuzzle>& t);

    RotatePuzzleManagerBase::RotatePuzzleData::RotatePuzzleSkin PuzzleSkin = RotatePuzzleManagerBase::RotatePuzzleData::RotatePuzzleSkin::Stone;
    // This and the three counts below are copied into the state only when a new puzzle is
    // generated, so changing them does not alter a layout restored from a record.
    int Difficulty = 0;
    int SymbolsUsed = 6;
    int DialSymbolsHidden = 0;
    int SolutionSymbolsHidden = 0;
    PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;

    void StartPuzzle() override;
    // Gives the live dials, or null without state; the pointer should not be kept past a solve,
    // which resets _data.
    const std::vector<std::shared_ptr<RotatePuzzleManagerBase::RotateDialData>>* CurrentLayout() const {
        return _data ? &_data->PuzzleLayout : nullptr;
    }

protected:
    std::shared_ptr<DataType> MakeNewData(std::string& why) override;
    std::shared_ptr<DataType> RestoreData(const SavedPuzzleRotate& saved, std::string& why) override;
    void WriteLayout(SavedPuzzleRotate& saved) const override;

private:
    std::shared_ptr<DataType> FromParameters() const;
};

}  // namespace Qor::Vor::Actions
