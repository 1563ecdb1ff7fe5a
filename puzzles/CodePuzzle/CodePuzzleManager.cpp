/*
 * Runs a code puzzle on its shared state record. SetUpPuzzle builds the palette, the slots and the
 * old history rows from the record, and SubmitGuess scores a guess, updates the record and adds a
 * row. Listeners hear of the move first and then, if it solved the puzzle, of the completion.
 */
#include "puzzles/CodePuzzle/CodePuzzleManager.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/Common/Audio/AudioController.h"

namespace Qor::Vor {

using Qor::Common::AudioController;
using Qor::Common::SoundID;

void CodePuzzleManager::SetUpPuzzle(std::shared_ptr<CodePuzzleData> data) {
    _puzzleData = std::move(data);
    // Counts the guesses since this setup, while TotalMoves lives in the record and carries on
    // from its stored value.
    _curMoveCount = 0;
    if (!_puzzleData) return;
    const int skin = static_cast<int>(_puzzleData->PuzzleSkin);
    if (CodePieceManager) CodePieceManager->SetUpCodePieces(_puzzleData->SymbolSize, skin);
    if (GuessSocketManager) GuessSocketManager->SetUpSockets(_puzzleData->SolutionSize);
    // Redraws stored guesses in list order, so new rows follow the old ones; null entries are
    // skipped.
    for (const auto& guess : _puzzleData->GuessHistory)
        if (guess) CreateGuessAttempt(*guess);
}

void CodePuzzleManager::SubmitGuess(const std::vector<int>& guess) {
    // After the solving guess the banner shows for a while; it must not open a second one.
    if (!_puzzleData || _puzzleData->Completed) return;
    // A board with missing slots must not let a short (or empty) guess count as the solution.
    if (guess.size() != _puzzleData->PuzzleSolution.size()) {
        engine::Log::Error("A code guess of " + std::to_string(guess.size()) + " symbols is refused: the code has " +
                           std::to_string(_puzzleData->PuzzleSolution.size()));
        return;
    }
    const Score score = ScoreGuess(guess, _puzzleData->PuzzleSolution);
    ++_curMoveCount;
    ++_puzzleData->TotalMoves;
    GuessMade.Invoke(_curMoveCount, _puzzleData->TotalMoves);
    // The lengths are equal by now, so as many exact matches as symbols means the whole code is
    // right.
    if (score.exact == static_cast<int>(guess.size())) {
        // Set before the event, so a listener that asks IsComplete gets true.
        _puzzleData->Completed = true;
        PuzzleCompleted.Invoke();
    } else {
        AudioController::PlaySound(SoundID::Puzzles_Guess);
    }
    auto record = std::make_shared<CodePuzzleGuessAttempt::CodePuzzleGuessData>();
    record->SolutionGuess.assign(guess.begin(), guess.end());
    record->ExactMatches = score.exact;
    record->CloseMatches = score.close;
    // The row is drawn before the record pointer is moved into the history, because the pointer is
    // empty after the move.
    CreateGuessAttempt(*record);
    _puzzleData->GuessHistory.push_back(std::move(record));
    if (GuessScrollView) GuessScrollView->ResetPosition();
}

void CodePuzzleManager::CreateGuessAttempt(const CodePuzzleGuessAttempt::CodePuzzleGuessData& data) {
    const engine::assets::Template* file = GuessAttemptPrefab.Get();
    // Without a template or table no row is drawn, but SubmitGuess still stores the guess.
    if (!file || !GuessHistoryTable || !_puzzleData) return;
    engine::GameObject* row = engine::Instantiate(*file, GuessHistoryTable->transform());
    if (auto* attempt = row ? row->GetComponent<CodePuzzleGuessAttempt>() : nullptr)
        attempt->DisplayGuessAttempt(data, static_cast<int>(_puzzleData->PuzzleSkin));
    GuessHistoryTable->Reposition();
}

}  // namespace Qor::Vor
