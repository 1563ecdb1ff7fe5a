/*
 * Runs the rotate puzzle on a set of dials and a shared record. InitializePuzzle subscribes to the
 * dials and SetUpRotatePuzzle fills them from the record; after that a press picks a dial and the
 * turn calls act on the picked one. Each tracked turn is written to the record and followed by a
 * win check, and a win raises PuzzleCompleted after a short delay.
 */
#include "puzzles/RotatePuzzle/RotatePuzzleManager.h"

#include "engine/core/Log.h"
#include "framework/Common/Audio/AudioController.h"

namespace Qor::Vor {

using Qor::Common::AudioController;
using Qor::Common::SoundID;

void RotatePuzzleManager::InitializePuzzle() {
    _curMoveCount = 0;
    _puzzlePiecePos.clear();
    for (const auto& d : PuzzleDials)
        if (RotatePuzzleDial* dial = d.get()) {
            _puzzlePiecePos.push_back(dial->transform()->localPosition());
            // Removing first keeps a single subscription when this runs again, so one press does
            // not count as two.
            dial->ClickedPiece.Remove(this, &RotatePuzzleManager::OnClickedPiece);
            dial->ClickedPiece.Add(this, &RotatePuzzleManager::OnClickedPiece);
        }
}

// The record is shared, not copied: turns change the object the caller passed in, and
// SaveRotatePuzzle returns that same object. A wrong dial count is logged, and the dials that do
// have a record are still set up.
void RotatePuzzleManager::SetUpRotatePuzzle(std::shared_ptr<RotatePuzzleData> data) {
    _puzzleData = std::move(data);
    _curSelectedPiece = _lastInteractedPiece = nullptr;
    if (!_puzzleData) return;
    const auto& layout = _puzzleData->PuzzleLayout;
    if (layout.size() != static_cast<std::size_t>(_numDials))
        engine::Log::Error("Rotate puzzle requires 4 pieces, and found " + std::to_string(layout.size()) +
                           "!");
    const std::size_t n = std::min(layout.size(), PuzzleDials.size());
    for (std::size_t i = 0; i < n; ++i) {
        RotatePuzzleDial* dial = PuzzleDials[i].get();
        if (!dial || !layout[i]) continue;
        // Symbols and orientation go in before Initialize, which draws the dial from them.
        dial->SymbolOrder = layout[i]->SymbolOrder;
        dial->Orientation = static_cast<int>(layout[i]->DialOrientation);
        dial->Index = static_cast<int>(i);
        dial->Initialize(static_cast<int>(_puzzleData->PuzzleSkin));
    }
}

void RotatePuzzleManager::OnClickedPiece(RotatePuzzleDial* dial) {
    // Cleared before the new highlight, so picking the same dial again leaves it orange.
    if (RotatePuzzleDial* previous = _curSelectedPiece.get()) previous->ClearHighlight();
    AudioController::PlaySound(SoundID::Puzzles_Click);
    _curSelectedPiece = _lastInteractedPiece = dial;
    if (dial) dial->HighlightPiece(_colorOrange);
}

void RotatePuzzleManager::RotatePieceRight() {
    // Completed is set as soon as the last dial is home, so the buttons are dead during the
    // closing delays.
    if (_curSelectedPiece && !IsComplete()) RotatePiece(_curSelectedPiece.get(), true, true);
}

void RotatePuzzleManager::RotatePieceLeft() {
    if (_curSelectedPiece && !IsComplete()) RotatePiece(_curSelectedPiece.get(), false, true);
}

// Turns a dial by one sector; a request during a running turn is dropped, not queued. Without
// trackStats only the dial changes: no move is counted, the record stays as it was and no win
// check follows.
void RotatePuzzleManager::RotatePiece(RotatePuzzleDial* dial, bool isClockwise, bool trackStats) {
    if (!dial || dial->IsTweening()) return;
    // Adding 300 is a step back by 60 without going negative: 0 becomes 300, and 300 plus 60 wraps
    // to 0.
    const int turned = (dial->Orientation + (isClockwise ? 60 : 300)) % 360;
    dial->SetRotation(turned, false);
    if (!trackStats || !_puzzleData) return;
    ++_curMoveCount;
    ++_puzzleData->TotalMoves;
    // The layout's record of the dial follows the turn; a dial without one is refused.
    if (dial->Index >= 0 && dial->Index < static_cast<int>(_puzzleData->PuzzleLayout.size()) &&
        _puzzleData->PuzzleLayout[dial->Index])
        _puzzleData->PuzzleLayout[dial->Index]->DialOrientation =
            static_cast<RotatePuzzleData::RotateDialOrientation>(turned);
    else
        engine::Log::Error("Rotate puzzle has no layout record for dial " + std::to_string(dial->Index));
    MoveMade.Invoke(_curMoveCount, _puzzleData->TotalMoves);
    CheckForWin();
}

// SetRotation stores the new orientation at once, so a win is found when the last turn starts, not
// when its animation ends. Completed is set before the coroutine starts, so a second one cannot
// follow.
void RotatePuzzleManager::CheckForWin() {
    if (!_puzzleData || _puzzleData->Completed) return;
    for (const auto& d : PuzzleDials)
        if (d && d->Orientation != 0) return;
    _puzzleData->Completed = true;
    StartCoroutine(CoroutineCompleted());
}

engine::Routine RotatePuzzleManager::CoroutineCompleted() {
    co_await engine::WaitForSeconds{kRevealDelay};
    AudioController::PlaySound(SoundID::Phase_TransitionGeneric);
    if (CompletionAnimator)
        CompletionAnimator->SetInteger(
            "SkinType", _puzzleData->PuzzleSkin == RotatePuzzleData::RotatePuzzleSkin::Metal ? 2 : 1);
    co_await engine::WaitForSeconds{kCompletedDelay};
    PuzzleCompleted.Invoke();
}

void RotatePuzzleManager::OnDestroy() {
    for (const auto& d : PuzzleDials)
        if (RotatePuzzleDial* dial = d.get())
            dial->ClickedPiece.Remove(this, &RotatePuzzleManager::OnClickedPiece);
}

}  // namespace Qor::Vor
