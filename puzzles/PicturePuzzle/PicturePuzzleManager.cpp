/*
 * Runs a picture board on which two tiles change places. InitializePuzzle has to come first, as it
 * notes the template's tile positions and connects the tiles; SetUpPicturePuzzle then lays the
 * tiles out from the record. From there a pick, the hovers and the release pass through _swap, and
 * a release on a target updates the shared record, reports the move and checks for the win, which
 * locks the tiles and starts the closing coroutine.
 */
#include "puzzles/PicturePuzzle/PicturePuzzleManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"
#include "puzzles/Common/GridNeighbours.h"

namespace Qor::Vor {

using Qor::Common::AudioController;
using Qor::Common::SoundID;

// The tables are built on the first call and returned by reference; a type outside the enum gets
// the empty one.
const std::vector<std::vector<int>>& PicturePuzzleManager::SwapTable(PicturePuzzleType type) {
    static const std::vector<std::vector<int>> k3x3 = GridNeighbours(3, 3), k3x2 = GridNeighbours(3, 2),
                                               k4x2 = GridNeighbours(4, 2), none;
    switch (type) {
        case PicturePuzzleType::Puzzle3x3:
            return k3x3;
        case PicturePuzzleType::Puzzle3x2:
            return k3x2;
        case PicturePuzzleType::Puzzle4x2:
            return k4x2;
    }
    return none;
}

void PicturePuzzleManager::InitializePuzzle() {
    _curMoveCount = 0;
    _swap.table.clear();
    _puzzlePiecePos.clear();
    for (std::size_t k = 0; k < PuzzlePieces.size(); ++k) {
        PicturePuzzlePiece* piece = PuzzlePieces[k].get();
        if (!piece) continue;
        piece->StartingPieceNum = static_cast<int>(k);
        // Read before set-up moves the tiles, so entry p is the template's place for position p. A
        // null tile adds no entry, which leaves the list short and makes set-up refuse the board.
        _puzzlePiecePos.push_back(piece->transform()->localPosition());
        FollowPiece(this, piece, true);
    }
}

bool PicturePuzzleManager::SetUpPicturePuzzle(std::shared_ptr<PuzzleSlideData> data) {
    _puzzleData = std::move(data);
    if (!_puzzleData) return false;
    // Layouts are checked before they get here; a grid template with other tiles is refused too.
    std::string fault = CheckLayout(_puzzleData->PuzzleLayout, _puzzleData->PuzzleType);
    if (fault.empty() && _puzzlePiecePos.size() != _puzzleData->PuzzleLayout.size())
        fault = "the grid has " + std::to_string(_puzzlePiecePos.size()) + " tiles";
    if (!fault.empty()) {
        engine::Log::Error("Slide puzzle layout cannot be set up: " + fault);
        // Without a record IsComplete is false and clicks are ignored, so a refused board stays
        // inert.
        _puzzleData.reset();
        return false;
    }
    _materials.Make(PuzzleMatOpaque, PuzzleMatTransparent, TextureOf(_puzzleData->PuzzleImage));
    if (CompletedImage) CompletedImage->setMaterial(_materials.opaque);

    _swap.SetTable(SwapTable(_puzzleData->PuzzleType));

    for (std::size_t p = 0; p < _puzzleData->PuzzleLayout.size(); ++p) {
        // Position p receives tile layout[p]: a layout beginning 2, 0, 1 puts tile 2 on position 0
        // and tile 0 on position 1. The checks above keep the index inside PuzzlePieces.
        PicturePuzzlePiece* piece = PuzzlePieces[_puzzleData->PuzzleLayout[p]].get();
        if (!piece) continue;
        if (piece->TileMesh) piece->TileMesh->setMaterial(_materials.opaque);
        piece->Index = static_cast<int>(p);
        piece->RestPosition = _puzzlePiecePos[p];
        piece->Initialize();
    }
    return true;
}

PicturePuzzlePiece* PicturePuzzleManager::PieceAt(int position) const {
    for (const auto& p : PuzzlePieces)
        if (p && p->Index == position) return p.get();
    return nullptr;
}

engine::GameObject* PicturePuzzleManager::Marker() const {
    return _swapHighlight ? _swapHighlight->gameObject() : nullptr;
}

void PicturePuzzleManager::OnClickedPiece(PicturePuzzlePiece* piece) {
    if (!piece || !_puzzleData) return;
    AudioController::PlaySound(SoundID::Puzzles_Click);
    if (piece->TileMesh) piece->TileMesh->setMaterial(_materials.transparent);
    _swap.Pick(piece, PuzzlePieces, Marker());
}

void PicturePuzzleManager::OnHoverPiece(PicturePuzzlePiece* piece) {
    _swap.Hover(piece, Marker());
}

void PicturePuzzleManager::OnLetGoPiece(PicturePuzzlePiece* piece) {
    PicturePuzzlePiece* selected = _swap.selected.get();
    if (selected) {
        selected->SetColliderEnabled(true);
        if (selected->TileMesh) selected->TileMesh->setMaterial(_materials.opaque);
    }
    // Both tiles are fetched before Release, because the swap below still needs them.
    PicturePuzzlePiece* target = _swap.Target();
    _swap.Release(Marker());
    // A solved picture takes no further swap.
    if (!target || IsComplete()) {
        if (piece) piece->TweenToRestPosition();
        return;
    }
    AudioController::PlaySound(SoundID::Puzzles_Click);
    std::vector<int>& layout = _puzzleData->PuzzleLayout;
    // Uses the positions the tiles held before the swap, so it comes before Exchange. Tiles 1 and
    // 0 on positions 0 and 1 turn the layout 1, 0, 2 into 0, 1, 2.
    std::swap(layout[selected->Index], layout[target->Index]);
    SwapSelection<PicturePuzzlePiece>::Exchange(selected, target);
    ++_curMoveCount;
    ++_puzzleData->TotalMoves;
    MoveMade.Invoke(_curMoveCount, _puzzleData->TotalMoves);
    CheckForWin();
}

// Compares the tiles' own Index values, not the layout, so it has to run after Exchange. The early
// return on Completed keeps the closing coroutine from starting twice.
void PicturePuzzleManager::CheckForWin() {
    if (!_puzzleData || _puzzleData->Completed) return;
    for (const auto& p : PuzzlePieces)
        if (p && p->Index != p->StartingPieceNum) return;
    // Set before the delays, so the record already counts as solved while the picture is still
    // being revealed.
    _puzzleData->Completed = true;
    for (const auto& p : PuzzlePieces)
        if (p) p->Lock();
    StartCoroutine(CoroutineCompleted());
}

engine::Routine PicturePuzzleManager::CoroutineCompleted() {
    co_await engine::WaitForSeconds{kRevealDelay};
    AudioController::PlaySound(SoundID::Phase_TransitionGeneric);
    if (CompletedTween) {
        CompletedTween->gameObject()->SetActive(true);
        QorTools::ResetPlayForward(CompletedTween.get());
    }
    co_await engine::WaitForSeconds{kCompletedDelay};
    PuzzleCompleted.Invoke();
}

void PicturePuzzleManager::OnDestroy() {
    for (const auto& p : PuzzlePieces) FollowPiece(this, p.get(), false);
}

}  // namespace Qor::Vor
