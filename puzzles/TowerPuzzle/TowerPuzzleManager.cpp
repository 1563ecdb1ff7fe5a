/*
 * Runs the tower puzzle as a drag from zone to zone. Setup fills the zones from the shared record;
 * picking a block makes it the held one, a zone's hover event makes that zone the target, and
 * letting go moves the block there. Each move rewrites the record's layout and then checks for a
 * win, which locks the blocks and raises PuzzleCompleted after a delay.
 */
#include "puzzles/TowerPuzzle/TowerPuzzleManager.h"

#include "engine/core/Log.h"
#include "framework/Common/Audio/AudioController.h"

namespace Qor::Vor {

using Qor::Common::AudioController;
using Qor::Common::SoundID;

void TowerPuzzleManager::InitializePuzzle() {
    _curMoveCount = 0;
    for (const auto& b : PuzzlePieces)
        if (TowerPuzzlePiece* block = b.get()) {
            // Clears earlier subscriptions, so a repeated call does not make one press or release
            // count twice.
            UnregisterPuzzlePieceEvents(block);
            block->ClickedPiece.Add(this, &TowerPuzzleManager::OnClickedPiece);
            block->LetGoPiece.Add(this, &TowerPuzzleManager::OnLetGoPiece);
        }
}

void TowerPuzzleManager::UnregisterPuzzlePieceEvents(TowerPuzzlePiece* block) {
    if (!block) return;
    block->ClickedPiece.Remove(this, &TowerPuzzleManager::OnClickedPiece);
    block->LetGoPiece.Remove(this, &TowerPuzzleManager::OnLetGoPiece);
}

// Keeps the caller's record and changes it during play. With null data the zones are stored but
// nothing is set up.
void TowerPuzzleManager::SetUpTowerPuzzle(std::shared_ptr<PuzzleTowerData> data,
                                          const std::vector<engine::Ref<TowerPuzzleZone>>& zones) {
    _puzzleData = std::move(data);
    _zones = zones;
    if (!_puzzleData) return;
    // Falls back to the common block texture unless the record asks for its own and that one
    // loads. The choice is written into the record, and must be made before the materials are
    // built from it.
    if (!_puzzleData->PuzzleImage.Get() || !_puzzleData->UseUniqueTexture)
        _puzzleData->PuzzleImage = BlockTexture;
    _materials.Make(PuzzleMatOpaque, PuzzleMatTransparent, TextureOf(_puzzleData->PuzzleImage));
    for (const auto& b : PuzzlePieces)
        if (b && b->TileMesh) b->TileMesh->setMaterial(_materials.opaque);
    std::size_t given = 0;
    for (std::size_t i = 0; i < _zones.size(); ++i) {
        TowerPuzzleZone* zone = _zones[i].get();
        if (!zone) continue;
        zone->HoverPiece.Remove(this, &TowerPuzzleManager::OnZoneHover);
        zone->HoverPiece.Add(this, &TowerPuzzleManager::OnZoneHover);
        // A zone beyond the end of the layout is still set up, with null in place of its numbers.
        const std::vector<int>* numbers =
            i < _puzzleData->PuzzleLayout.size() ? &_puzzleData->PuzzleLayout[i] : nullptr;
        if (numbers) given += numbers->size();
        zone->SetupZone(numbers, &PuzzlePieces, _puzzleData->PuzzleType);
    }
    // Blocks are placed only once all zones have been set up.
    for (const auto& b : PuzzlePieces)
        if (b) b->Initialize();
    const int expected = BlockCount(_puzzleData->PuzzleType);
    // The numbers in the layout and the blocks on the board must both match the height, 5 and 5
    // for Height_5. A mismatch is logged, and the puzzle stays as it was set up.
    if (static_cast<int>(given) != expected || static_cast<int>(PuzzlePieces.size()) != expected)
        engine::Log::Error("Tower Puzzle expected " + std::to_string(expected) + " pieces - was given " +
                           std::to_string(given));
}

void TowerPuzzleManager::SetCollidersEnabled(bool enabled) {
    for (const auto& b : PuzzlePieces)
        if (b) b->SetColliderEnabled(enabled);
}

void TowerPuzzleManager::OnClickedPiece(TowerPuzzlePiece* block) {
    if (!block) return;
    AudioController::PlaySound(SoundID::Puzzles_Click);
    _curSelectedPiece = block;
    if (block->TileMesh) block->TileMesh->setMaterial(_materials.transparent);
    _curHoveredZone = nullptr;
    // Only the zones take the drag's hover now.
    SetCollidersEnabled(false);
}

// A null zone means that the pointer is over none, and clears the target even when no block is
// held. The held block's own zone is no target either, so letting go there makes no move.
void TowerPuzzleManager::OnZoneHover(TowerPuzzleZone* zone) {
    TowerPuzzlePiece* held = _curSelectedPiece.get();
    if (zone && !held) return;
    if (!zone || zone == held->CurZone.get()) {
        _curHoveredZone = nullptr;
        return;
    }
    _curHoveredZone = zone;
    zone->SetHighlight(true);
}

// Moves the block if there is a target other than its own zone, then ends the drag in either case:
// the opaque material, the colliders and the highlight are restored. Without a move the block
// tweens back to where it rested.
void TowerPuzzleManager::OnLetGoPiece(TowerPuzzlePiece* block) {
    TowerPuzzleZone* target = _curHoveredZone.get();
    if (block && target && target != block->CurZone.get() && _puzzleData && !IsComplete()) {
        // CurZone still names the old zone here, so the block is taken off it before the target
        // receives it.
        if (TowerPuzzleZone* from = block->CurZone.get()) from->RemoveTopPiece(block);
        target->AddTopPiece(block);
        ++_curMoveCount;
        ++_puzzleData->TotalMoves;
        MoveMade.Invoke(_curMoveCount, _puzzleData->TotalMoves);
        // The layout is stored before the win check, so a record marked as completed already holds
        // the final move.
        SavePuzzle();
        CheckForWin();
    }
    if (TowerPuzzlePiece* selected = _curSelectedPiece.get()) {
        selected->SetColliderEnabled(true);
        if (selected->TileMesh) selected->TileMesh->setMaterial(_materials.opaque);
    }
    if (block) block->TweenToRestPosition();
    if (target) target->SetHighlight(false);
    _curSelectedPiece = nullptr;
    _curHoveredZone = nullptr;
    SetCollidersEnabled(true);
}

void TowerPuzzleManager::SavePuzzle() {
    if (!_puzzleData) return;
    // The saved layout has three lists whatever the zones are; a missing zone leaves its list
    // empty.
    Zones layout(kZoneCount);
    for (std::size_t i = 0; i < _zones.size() && i < layout.size(); ++i)
        if (_zones[i]) {
            const std::vector<int> numbers = _zones[i]->GetTowerPieces();
            layout[i].assign(numbers.begin(), numbers.end());
        }
    _puzzleData->PuzzleLayout = std::move(layout);
}

// Any one zone wins if it holds all the blocks with numbers rising from top to bottom: 0, 1, 2, 3
// passes, while 1, 0, 2, 3 fails at the 0. Starting from -1 lets 0 be the first number.
void TowerPuzzleManager::CheckForWin() {
    if (!_puzzleData || _puzzleData->Completed) return;
    for (const auto& z : _zones) {
        if (!z || z->Count() != PuzzlePieces.size()) continue;
        int last = -1;
        bool ordered = true;
        for (int n : z->GetTowerPieces()) {
            if (n <= last) ordered = false;
            last = n;
        }
        if (!ordered) continue;
        // Set before the coroutine starts, so the completion runs once.
        _puzzleData->Completed = true;
        for (const auto& b : PuzzlePieces)
            if (b) b->Lock();
        StartCoroutine(CoroutineCompleted());
        return;
    }
}

engine::Routine TowerPuzzleManager::CoroutineCompleted() {
    co_await engine::WaitForSeconds{kCompletedDelay};
    co_await engine::WaitForSeconds{kCompletedDelay};
    PuzzleCompleted.Invoke();
}

// Drops the subscriptions on blocks and zones, so that neither keeps a handler of the destroyed
// manager.
void TowerPuzzleManager::OnDestroy() {
    for (const auto& b : PuzzlePieces) UnregisterPuzzlePieceEvents(b.get());
    for (const auto& z : _zones)
        if (z) z->HoverPiece.Remove(this, &TowerPuzzleManager::OnZoneHover);
}

}  // namespace Qor::Vor
