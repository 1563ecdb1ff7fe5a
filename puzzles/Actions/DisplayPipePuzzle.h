/*
 * Declares the pipe kind: script parameters, read access to the running board, and the overrides
 * that DisplayPuzzleKind calls to make, restore and save it.
 */
#pragma once
// DisplayPipePuzzle: opens a pipe puzzle drawn from the content database's pipe boards.

#include "puzzles/Actions/DisplayPuzzleKind.h"
#include "puzzles/PipePuzzle/PipePuzzleData.h"

namespace Qor::Vor::Actions {

class DisplayPipePuzzle final : public DisplayPuzzleKind<PipePuzzleManagerBase::PuzzlePipeData, SavedPuzzlePipe> {
public:
    static void Describe(engine::assets::TypeBuilder<DisplayPipePuzzle>& t);

    // Range for the database's random pick, used only when a new board is made.
    int DifficultyMin = 0;
    int DifficultyMax = 0;
    PipePuzzleManagerBase::PuzzlePipeData::PipePuzzleSkin PuzzleSkin = PipePuzzleManagerBase::PuzzlePipeData::PipePuzzleSkin::Wires;
    PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;

    void StartPuzzle() override;
    // Null before the state exists and again after a solve; the pointer refers to live state, not
    // to a copy.
    const std::vector<std::shared_ptr<PipePuzzleManagerBase::PipeTileData>>* CurrentLayout() const {
        return _data ? &_data->PuzzleLayout : nullptr;
    }
    // Middle is also the answer when there is no state, so a caller that must tell the two apart
    // has to ask HasData first.
    PipePuzzleManagerBase::PipePuzzleEdgeConnection Start_Left() const {
        return _data ? _data->Start_Left : PipePuzzleManagerBase::PipePuzzleEdgeConnection::Middle;
    }
    PipePuzzleManagerBase::PipePuzzleEdgeConnection Exit_Right() const {
        return _data ? _data->Exit_Right : PipePuzzleManagerBase::PipePuzzleEdgeConnection::Middle;
    }

protected:
    std::shared_ptr<DataType> MakeNewData(std::string& why) override;
    std::shared_ptr<DataType> RestoreData(const SavedPuzzlePipe& saved, std::string& why) override;
    void WriteLayout(SavedPuzzlePipe& saved) const override;

private:
    std::shared_ptr<DataType> FromParameters() const;
};

}  // namespace Qor::Vor::Actions
