#pragma once
// CodePuzzleManager: the rules of the code puzzle. It sets the palette, the slots and the history
// up from the state record, scores each submitted guess, and writes moves and the history straight
// into the record.

#include <memory>

#include "engine/ui/UIScrollView.h"
#include "puzzles/CodePuzzle/CodePuzzleControls.h"

namespace Qor::Vor {

class CodePuzzleManager : public engine::Behaviour, public CodePuzzleManagerBase {
public:
    static void Describe(engine::assets::TypeBuilder<CodePuzzleManager>& t) {
        t.Field("CodePieceManager", &CodePuzzleManager::CodePieceManager)
            .Field("GuessSocketManager", &CodePuzzleManager::GuessSocketManager)
            .Field("GuessHistoryTable", &CodePuzzleManager::GuessHistoryTable)
            .Field("GuessAttemptPrefab", &CodePuzzleManager::GuessAttemptPrefab)
            .Field("GuessScrollView", &CodePuzzleManager::GuessScrollView);
    }

    engine::Event<int, int> GuessMade;
    engine::Event<> PuzzleCompleted;

    engine::Ref<CodePuzzleCodePieceManager> CodePieceManager;
    engine::Ref<CodePuzzleGuessSocketManager> GuessSocketManager;
    engine::Ref<engine::ui::UIChildContainer> GuessHistoryTable;
    Prefab GuessAttemptPrefab;
    engine::Ref<engine::ui::UIScrollView> GuessScrollView;

    void SetUpPuzzle(std::shared_ptr<CodePuzzleData> data);
    /// Scores a guess and counts the move; a solved puzzle takes no more.
    void SubmitGuess(const std::vector<int>& guess);
    void CreateGuessAttempt(const CodePuzzleGuessAttempt::CodePuzzleGuessData& data);
    bool IsComplete() const { return _puzzleData && _puzzleData->Completed; }
    std::shared_ptr<CodePuzzleData> SaveCodePuzzle() const { return _puzzleData; }
    int CurrentMoveCount() const { return _curMoveCount; }

private:
    int _curMoveCount = 0;
    std::shared_ptr<CodePuzzleData> _puzzleData;
};

}  // namespace Qor::Vor
