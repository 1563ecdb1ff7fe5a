#pragma once
// DisplayCodePuzzle: opens a code puzzle of the script's sizes, with the script's fixed code or a
// random one.

#include "puzzles/Actions/DisplayPuzzleKind.h"
#include "puzzles/CodePuzzle/CodePuzzleData.h"

namespace Qor::Vor::Actions {

class DisplayCodePuzzle final : public DisplayPuzzleKind<CodePuzzleManagerBase::CodePuzzleData, SavedPuzzleCode> {
public:
    static void Describe(engine::assets::TypeBuilder<DisplayCodePuzzle>& t);
    void Reset() override;

    int SolutionSize = 4;
    int SymbolSize = 6;
    CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin PuzzleSkin = CodePuzzleManagerBase::CodePuzzleData::CodePuzzleSkin::Runic;
    PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;
    /// One decimal digit per symbol; empty for a random code.
    engine::fsm::StringParam PredeterminedSolution;

    void StartPuzzle() override;

    const engine::nrbf::List<int>* Solution() const { return _data ? &_data->PuzzleSolution : nullptr; }
    const CodeGuessHistory* GuessHistory() const { return _data ? &_data->GuessHistory : nullptr; }

protected:
    std::shared_ptr<DataType> MakeNewData(std::string& why) override;
    std::shared_ptr<DataType> RestoreData(const SavedPuzzleCode& saved, std::string& why) override;
    void WriteLayout(SavedPuzzleCode& saved) const override;

private:
    std::shared_ptr<DataType> FromParameters() const;
};

}  // namespace Qor::Vor::Actions
