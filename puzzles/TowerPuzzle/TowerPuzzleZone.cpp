/*
 * Keeps one column of blocks as a list with the bottom block first, so the back of the list is the
 * top. Filling, adding and removing all keep only the top block selectable, and each placed block
 * gets its parent, zone and rest position from the list's current size. Drag events go out through
 * HoverPiece.
 */
#include "puzzles/TowerPuzzle/TowerPuzzleZone.h"

#include "engine/core/Log.h"

namespace Qor::Vor {

namespace ui = engine::ui;

float TowerPuzzleZone::BlockStep(TowerPuzzleType type) {
    switch (type) {
        case TowerPuzzleType::Height_4:
            return 96.0f;
        case TowerPuzzleType::Height_5:
            return 77.0f;
        case TowerPuzzleType::Height_6:
            return 66.0f;
    }
    return 0.0f;
}

void TowerPuzzleZone::SetupZone(const std::vector<int>* numbers,
                                const std::vector<engine::Ref<TowerPuzzlePiece>>* blocks,
                                TowerPuzzleType type) {
    if (!numbers || !blocks) return;
    _puzzleType = type;
    _myPieces.clear();
    // The numbers come top first and the list is bottom first, hence the reverse walk: {0, 1, 2}
    // is stacked as 2, 1, 0 and leaves block 0 on top.
    for (auto it = numbers->rbegin(); it != numbers->rend(); ++it) {
        TowerPuzzlePiece* block =
            *it >= 0 && *it < static_cast<int>(blocks->size()) ? (*blocks)[*it].get() : nullptr;
        if (!block) {
            engine::Log::Error("Tower Puzzle has no block " + std::to_string(*it));
            continue;
        }
        block->IsSelectable = false;
        // Appended before SetUpPiece, which takes the list's size as the block's place. A skipped
        // number therefore leaves no gap.
        _myPieces.emplace_back(block);
        SetUpPiece(block);
    }
    if (!_myPieces.empty() && _myPieces.back()) _myPieces.back()->IsSelectable = true;
    SetHighlight(false);
}

void TowerPuzzleZone::SetUpPiece(TowerPuzzlePiece* block) {
    if (!block) return;
    const float h = BlockStep(_puzzleType);
    const float n = static_cast<float>(_myPieces.size());
    block->transform()->SetParent(transform(), true);
    block->CurZone = this;
    const glm::vec3 bottom =
        BottomPieceLocation ? BottomPieceLocation->transform()->localPosition() : glm::vec3(0.0f);
    // The rest position is the block's centre, half a step above its base. With Height_4, the
    // third block rests at bottom.y + 48 + 96 * 2, which is bottom.y + 240.
    block->RestPosition = {bottom.x, bottom.y + h / 2.0f + h * (n - 1.0f), bottom.z};
}

void TowerPuzzleZone::AddTopPiece(TowerPuzzlePiece* block) {
    if (!block) return;
    if (!_myPieces.empty() && _myPieces.back()) _myPieces.back()->IsSelectable = false;
    block->IsSelectable = true;
    _myPieces.emplace_back(block);
    SetUpPiece(block);
}

void TowerPuzzleZone::RemoveTopPiece(TowerPuzzlePiece* block) {
    // A block that is not on top is ignored, so the order below stays intact.
    if (_myPieces.empty() || _myPieces.back().get() != block) return;
    _myPieces.pop_back();
    if (!_myPieces.empty() && _myPieces.back()) _myPieces.back()->IsSelectable = true;
}

std::vector<int> TowerPuzzleZone::GetTowerPieces() const {
    std::vector<int> numbers;
    for (auto it = _myPieces.rbegin(); it != _myPieces.rend(); ++it)
        if (*it) numbers.push_back((*it)->TowerPieceNum);
    return numbers;
}

void TowerPuzzleZone::SetHighlight(bool on) {
    if (SpriteHighlight) SpriteHighlight->SetActive(on);
}

int TowerPuzzleZone::CheckTopPiece() const {
    // With 10 for an empty zone, isValidZone accepts any block numbered below 10.
    return _myPieces.empty() || !_myPieces.back() ? 10 : _myPieces.back()->TowerPieceNum;
}

ui::EventFilter TowerPuzzleZone::OnDragOver(const ui::DragOverEvent&) {
    HoverPiece.Invoke(this);
    return ui::EventFilter::Stop;
}

ui::EventFilter TowerPuzzleZone::OnDragOut(const ui::DragOutEvent& e) {
    // Leaving this zone may mean entering another, so listeners get the zone now under the
    // pointer, or null when there is none.
    engine::GameObject* under = ObjectUnderPointer(e.pointer.position);
    HoverPiece.Invoke(under ? under->GetComponentInParent<TowerPuzzleZone>() : nullptr);
    SetHighlight(false);
    return ui::EventFilter::Stop;
}

}  // namespace Qor::Vor
