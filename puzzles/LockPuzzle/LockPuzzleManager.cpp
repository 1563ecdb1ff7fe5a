/*
 * Builds the socket grid and the blocks of a layout record, then keeps blocks, sockets and record
 * in step while the player drags. A block's Selected event frees its cells and sets how far it may
 * slide; its Deselected event snaps it to a cell, counts the move, takes the new cells and
 * rewrites its record. Each block's PiecePosX and PiecePosY must match the sockets marked
 * occupied, so cells are freed before the position changes and taken after. The key reaching the
 * goal socket ends the puzzle through PuzzleSolved.
 */
#include "puzzles/LockPuzzle/LockPuzzleManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/Common/Audio/AudioController.h"

namespace Qor::Vor {

using Qor::Common::AudioController;
using Qor::Common::SoundID;

namespace {

// A skin value other than Mechanical falls back to Wooden.
const char* SkinName(LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin skin) {
    return skin == LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin::Mechanical ? "Mechanical" : "Wooden";
}

}  // namespace

void LockPuzzleManager::SetUpLockPuzzle(std::shared_ptr<LockPuzzleData> data) {
    _puzzleData = std::move(data);
    _curMoveCount = 0;
    _puzzlePieces.clear();
    _socketGrid = {};
    if (!_puzzleData) return;
    if (LabelReferenceID) LabelReferenceID->setText("ID: " + _puzzleData->ReferenceID);

    const engine::assets::Template* cell = SocketPrefab.Get();
    // The break leaves only the inner loop; this flag stops the outer one, so one missing socket
    // ends the grid.
    bool built = true;
    for (int y = 0; y < kGridHeight && built; ++y)
        for (int x = 0; x < kGridWidth; ++x) {
            engine::GameObject* go =
                cell && SocketGridParent ? engine::Instantiate(*cell, SocketGridParent->transform()) : nullptr;
            if (!go) {
                engine::Log::Error("newSocket is null");
                built = false;
                break;
            }
            auto* socket = go->GetComponent<LockPuzzleSocket>();
            if (!socket) {
                engine::Log::Error("LockPuzzleSocket component is null");
                built = false;
                break;
            }
            go->transform()->setLocalPosition({xSpaceValue * x, ySpaceValue * y, 0.0f});
            go->setName("Socket_(" + std::to_string(x) + "," + std::to_string(y) + ")");
            socket->LocationX = x;
            socket->LocationY = y;
            _socketGrid[x][y] = socket;
        }

    // Blocks are still tried after the grid broke off early; CreatePiece skips one whose anchor
    // has no socket. A null record is passed over without shifting the numbers of the rest.
    for (std::size_t k = 0; k < _puzzleData->PuzzlePieces.size(); ++k)
        if (const auto& r = _puzzleData->PuzzlePieces[k]) CreatePiece(static_cast<int>(k), *r);
}

void LockPuzzleManager::CreatePiece(int k, const LockPuzzlePieceBase::PuzzlePieceData& r) {
    if (r.PiecePosX < 0 || r.PiecePosX >= kGridWidth || r.PiecePosY < 0 || r.PiecePosY >= kGridHeight) {
        engine::Log::Error("Puzzle piece location larger than grid: (" + std::to_string(r.PiecePosX) + "," +
                           std::to_string(r.PiecePosY) + ").");
        return;
    }
    const Prefab* prefab = r.PieceLength == 3 ? &PuzzlePiece_Size3 : r.PieceLength == 2 ? &PuzzlePiece_Size2 : nullptr;
    if (!prefab) {
        engine::Log::Error("Puzzle piece setup with incorrect size: " + std::to_string(r.PieceLength));
        return;
    }
    const engine::assets::Template* file = prefab->Get();
    LockPuzzleSocket* anchor = Socket(r.PiecePosX, r.PiecePosY);
    if (!file || !anchor || !PuzzlePieceParent) return;
    engine::GameObject* go = engine::Instantiate(*file, PuzzlePieceParent->transform());
    auto* piece = go ? go->GetComponent<LockPuzzlePiece>() : nullptr;
    if (!piece) return;
    go->transform()->setLocalScale(glm::vec3(1.0f));
    piece->Direction = r.Orientation;
    piece->PieceLength = r.PieceLength;
    piece->PiecePosX = r.PiecePosX;
    piece->PiecePosY = r.PiecePosY;
    piece->IsGoalPiece = r.IsGoalPiece;
    // The block's index in the record's PuzzlePieces, through which a finished drag finds the
    // entry to replace.
    piece->PieceNum = k;
    piece->CellSpacing = {xSpaceValue, ySpaceValue};
    piece->Initialize();
    // After the block is sized: its anchor cell comes under the transform.
    go->transform()->setPosition(anchor->transform()->position());
    // Sprite names follow from skin and size: a Mechanical block of length 3 gets
    // "Piece_Mechanical_3", a Wooden key "Piece_Wooden_Key".
    const std::string skin = SkinName(_puzzleData->PuzzleSkin);
    if (piece->PuzzleSprite)
        piece->PuzzleSprite->setSpriteName(r.IsGoalPiece ? "Piece_" + skin + "_Key"
                                                         : "Piece_" + skin + "_" + std::to_string(r.PieceLength));
    _puzzlePieces.emplace_back(piece);
    piece->Selected.Remove(this, &LockPuzzleManager::OnPuzzlePieceSelected);
    piece->Selected.Add(this, &LockPuzzleManager::OnPuzzlePieceSelected);
    OccupySockets(*piece);
}

// Null off the grid, which makes IsFree false there too.
LockPuzzleSocket* LockPuzzleManager::Socket(int x, int y) const {
    if (x < 0 || x >= kGridWidth || y < 0 || y >= kGridHeight) return nullptr;
    return _socketGrid[x][y].get();
}

bool LockPuzzleManager::IsFree(int x, int y) const {
    const LockPuzzleSocket* s = Socket(x, y);
    return s && !s->IsOccupied;
}

// The anchor is the left or top cell: a vertical block of length 3 at (2,4) covers (2,4), (2,3)
// and (2,2). Cells without a socket are left out, so the list can be shorter than the block.
std::vector<LockPuzzleSocket*> LockPuzzleManager::GetSocketsForPiece(const LockPuzzlePiece& piece) const {
    std::vector<LockPuzzleSocket*> cells;
    const bool horizontal = piece.Direction == LockPuzzlePieceBase::DragDirection::Horizontal;
    for (int i = 0; i < piece.PieceLength; ++i)
        if (LockPuzzleSocket* s = Socket(piece.PiecePosX + (horizontal ? i : 0), piece.PiecePosY - (horizontal ? 0 : i)))
            cells.push_back(s);
    return cells;
}

void LockPuzzleManager::EmptySockets(const LockPuzzlePiece& piece) {
    for (LockPuzzleSocket* s : GetSocketsForPiece(piece)) s->IsOccupied = false;
}

void LockPuzzleManager::OccupySockets(const LockPuzzlePiece& piece) {
    for (LockPuzzleSocket* s : GetSocketsForPiece(piece)) s->IsOccupied = true;
}

// Finds the lowest anchor cell the block can slide to, stepping while the next cell past its end
// is free.
LockPuzzleSocket* LockPuzzleManager::GetMinValidSocket(const LockPuzzlePiece& piece) const {
    const int x = piece.PiecePosX, y = piece.PiecePosY, l = piece.PieceLength;
    if (piece.Direction == LockPuzzlePieceBase::DragDirection::Horizontal) {
        int a = x;
        while (a - 1 >= 0 && IsFree(a - 1, y)) --a;
        return Socket(a, y);
    }
    // The anchor is the top cell, so the cell to test lies l below it. With length 3 at y 5, cell
    // 2 free and cell 1 taken, b stops at 4 and the block would cover 4, 3 and 2.
    int b = y;
    while (b - l >= 0 && IsFree(x, b - l)) --b;
    return Socket(x, b);
}

LockPuzzleSocket* LockPuzzleManager::GetMaxValidSocket(const LockPuzzlePiece& piece) const {
    const int x = piece.PiecePosX, y = piece.PiecePosY, l = piece.PieceLength;
    if (piece.Direction == LockPuzzlePieceBase::DragDirection::Horizontal) {
        int a = x;
        while (a + l <= kGridWidth - 1 && IsFree(a + l, y)) ++a;
        // At column 4 the two-cell key covers columns 4 and 5 and touches the right edge, so its
        // limit moves on to the goal socket. A blocked key stops at a lower column and keeps an
        // ordinary limit.
        if (piece.IsGoalPiece && a == 4 && y == kGoalLine && GoalSocket) return GoalSocket.get();
        return Socket(a, y);
    }
    int b = y;
    while (b + 1 <= kGridHeight - 1 && IsFree(x, b + 1)) ++b;
    return Socket(x, b);
}

// Measures the sockets on the block's own row or column without asking whether they are free; the
// drag limits are what keep it off other blocks. On a tie the lower index wins.
LockPuzzleSocket* LockPuzzleManager::GetNearestSocket(const LockPuzzlePiece& piece) const {
    const bool horizontal = piece.Direction == LockPuzzlePieceBase::DragDirection::Horizontal;
    const glm::vec3 at = piece.transform()->position();
    LockPuzzleSocket* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < (horizontal ? kGridWidth : kGridHeight); ++i) {
        LockPuzzleSocket* s = horizontal ? Socket(i, piece.PiecePosY) : Socket(piece.PiecePosX, i);
        if (!s) continue;
        const float d = glm::distance(at, s->transform()->position());
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    if (piece.IsGoalPiece && GoalSocket) {
        // An anchor at column 5 would put the key's second cell in column 6, outside the grid, so
        // that socket counts as the goal as well.
        if (!best || glm::distance(at, GoalSocket->transform()->position()) < bestDistance ||
            (best->LocationX == kGridWidth - 1 && best->LocationY == kGoalLine))
            return GoalSocket.get();
    }
    return best;
}

void LockPuzzleManager::OnPuzzlePieceSelected(LockPuzzlePiece* piece) {
    piece->Deselected.Remove(this, &LockPuzzleManager::OnPuzzlePieceDeselected);
    piece->Deselected.Add(this, &LockPuzzleManager::OnPuzzlePieceDeselected);
    // Must run while PiecePosX and PiecePosY still name the old place, since the cells are worked
    // out from them.
    EmptySockets(*piece);
    piece->SetDragLimits(GetMinValidSocket(*piece), GetMaxValidSocket(*piece));
}

void LockPuzzleManager::OnPuzzlePieceDeselected(LockPuzzlePiece* piece) {
    piece->Deselected.Remove(this, &LockPuzzleManager::OnPuzzlePieceDeselected);
    LockPuzzleSocket* cell = GetNearestSocket(*piece);
    if (!cell || !_puzzleData) return;
    // A block dropped back on its own cell costs no move, and a slide over several cells costs
    // one. TotalMoves lives in the record, while _curMoveCount restarts with each setup.
    if (cell->LocationX != piece->PiecePosX || cell->LocationY != piece->PiecePosY) {
        ++_puzzleData->TotalMoves;
        ++_curMoveCount;
        AudioController::PlaySound(SoundID::Puzzles_Move);
        MoveMade.Invoke(_curMoveCount, _puzzleData->TotalMoves);
    }
    // Returns before the position and record are written, so the key's record keeps its last cell
    // inside the grid.
    if (cell == GoalSocket.get()) {
        piece->TweenToSocket(cell);
        AudioController::PlaySound(SoundID::Puzzles_Unlock);
        PuzzleSolved();
        return;
    }
    piece->PiecePosX = cell->LocationX;
    piece->PiecePosY = cell->LocationY;
    piece->TweenToSocket(cell);
    // Needs the new position set just above, or the old cells would be marked again.
    OccupySockets(*piece);
    // A new record takes the slot instead of changing the old one, so anyone else sharing the old
    // pointer keeps the layout before the move.
    if (piece->PieceNum >= 0 && piece->PieceNum < static_cast<int>(_puzzleData->PuzzlePieces.size()))
        _puzzleData->PuzzlePieces[piece->PieceNum] =
            std::make_shared<LockPuzzlePieceBase::PuzzlePieceData>(piece->GetPieceData());
}

// Locks the blocks and marks the record before the event, so listeners find the puzzle already
// completed. _puzzleData must be set; the caller has checked it.
void LockPuzzleManager::PuzzleSolved() {
    for (const auto& p : _puzzlePieces)
        if (p) p->LockPuzzleCompleted();
    _puzzleData->Completed = true;
    PuzzleCompleted.Invoke();
}

// Both events are released because a block may be in mid-drag with Deselected still subscribed;
// references that have gone empty are skipped.
void LockPuzzleManager::OnDestroy() {
    for (const auto& p : _puzzlePieces)
        if (LockPuzzlePiece* piece = p.get()) {
            piece->Selected.Remove(this, &LockPuzzleManager::OnPuzzlePieceSelected);
            piece->Deselected.Remove(this, &LockPuzzleManager::OnPuzzlePieceDeselected);
        }
}

}  // namespace Qor::Vor
