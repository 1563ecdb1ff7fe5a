/*
 * Runs the 3 x 3 pipe board, where tiles can be turned in place or swapped. InitializePuzzle notes
 * the cell positions and connects the tiles, and has to run before SetUpPipePuzzle, which places
 * them from the record. Each accepted turn or swap writes the record, counts the move, fires
 * MoveMade and then looks for an open path from the entry to the exit. A path found marks the
 * record completed, locks the tiles and starts the coroutine that lights the path and finally
 * fires PuzzleCompleted.
 */
#include "puzzles/PipePuzzle/PipePuzzleManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/Common/Audio/AudioController.h"
#include "puzzles/Common/GridNeighbours.h"

namespace Qor::Vor {

using Qor::Common::AudioController;
using Qor::Common::SoundID;

namespace {

// Any value other than Pipes gives the wire skin, so a sprite name has a prefix even for an
// unknown number.
const char* SkinName(PipePuzzleManagerBase::PuzzlePipeData::PipePuzzleSkin skin) {
    return skin == PipePuzzleManagerBase::PuzzlePipeData::PipePuzzleSkin::Pipes ? "Pipes" : "Wires";
}

// Joined to the skin name to form the sprite's name, such as "Pipes_LShape_Piece". An unknown type
// adds nothing.
const char* TypeSuffix(PipePuzzlePiece::PieceTypes type) {
    switch (type) {
        case PipePuzzlePiece::PieceTypes::Cross_Piece:
            return "_Cross_Piece";
        case PipePuzzlePiece::PieceTypes::Straight_Piece:
            return "_Straight_Piece";
        case PipePuzzlePiece::PieceTypes::TShape_Piece:
            return "_TShape_Piece";
        case PipePuzzlePiece::PieceTypes::LShape_Piece:
            return "_LShape_Piece";
    }
    return "";
}

// The first is handed to the tiles as heldDepth, the second is the sprite depth that set-up gives
// them.
constexpr int kSprite = 5, kSpriteAtRest = -1;

}  // namespace

const std::vector<std::vector<int>>& PipePuzzleManager::SwapTable() {
    static const std::vector<std::vector<int>> table = GridNeighbours(3, 3);
    return table;
}

void PipePuzzleManager::InitializePuzzle() {
    _curMoveCount = 0;
    _swap.table.clear();
    _puzzlePiecePos.clear();
    _piecesPath.clear();
    for (const auto& p : PuzzlePieces)
        if (PipePuzzlePiece* piece = p.get()) {
            // Gathered in cell order before set-up moves the tiles. Null tiles add nothing, so a
            // board with a gap has fewer than nine positions and is refused later.
            _puzzlePiecePos.push_back(piece->transform()->localPosition());
            piece->heldDepth = kSprite;
            FollowPiece(this, piece, true);
        }
}

bool PipePuzzleManager::SetUpPipePuzzle(std::shared_ptr<PuzzlePipeData> data) {
    _puzzleData = std::move(data);
    // Cleared before the record is tested, so no selection from an earlier board survives even
    // when the new one is refused.
    _swap.selected = _swap.highlighted = _lastInteractedPiece = nullptr;
    if (!_puzzleData) return false;
    // The entry lies in the left column and the exit in the right one: entry row 1 gives cell 3,
    // exit row 2 gives 2 * 3 + 2 = 8.
    _startIndex = static_cast<int>(_puzzleData->Start_Left) * 3;
    _endIndex = static_cast<int>(_puzzleData->Exit_Right) * 3 + 2;
    const auto& layout = _puzzleData->PuzzleLayout;
    if (layout.size() != static_cast<std::size_t>(kTileCount))
        engine::Log::Error("Pipe puzzle requires 9 pieces, and found " + std::to_string(layout.size()) + "!");
    // Layouts are checked before they get here; a board whose tiles or rows do not fit is refused.
    if (_puzzlePiecePos.size() != static_cast<std::size_t>(kTileCount) || _startIndex < 0 ||
        _startIndex > 6 || _endIndex < 2 || _endIndex > 8) {
        engine::Log::Error("Pipe puzzle cannot be set up: the board has " +
                           std::to_string(_puzzlePiecePos.size()) + " tiles, the entry row " +
                           std::to_string(static_cast<int>(_puzzleData->Start_Left)) + " and the exit row " +
                           std::to_string(static_cast<int>(_puzzleData->Exit_Right)));
        _puzzleData.reset();
        return false;
    }
    // The markers sit outside the board, one to the left of the entry cell and one to the right of
    // the exit cell. Both indices were checked above, before they are used here.
    if (SpriteStart)
        SpriteStart->transform()->setLocalPosition(_puzzlePiecePos[_startIndex] -
                                                   glm::vec3(kMarkerOffset, 0.0f, 0.0f));
    if (SpriteEnd)
        SpriteEnd->transform()->setLocalPosition(_puzzlePiecePos[_endIndex] +
                                                 glm::vec3(kMarkerOffset, 0.0f, 0.0f));
    _swap.SetTable(SwapTable());

    const std::string skin = SkinName(_puzzleData->PuzzleSkin);
    // The shorter list sets the bound, because a layout of another size is logged above but does
    // not end the set-up.
    const std::size_t n = std::min(layout.size(), PuzzlePieces.size());
    for (std::size_t i = 0; i < n; ++i) {
        PipePuzzlePiece* piece = PuzzlePieces[i].get();
        if (!piece || !layout[i]) continue;
        // Set before the sprite name, which is built from it.
        piece->PieceType = layout[i]->PieceType;
        if (piece->TileSprite) {
            piece->TileSprite->setSpriteName(skin + TypeSuffix(piece->PieceType));
            piece->TileSprite->setDepth(kSpriteAtRest);
        }
        piece->SetRotation(layout[i]->PieceOrientation, true);
        piece->Index = static_cast<int>(i);
        piece->RestPosition = _puzzlePiecePos[i];
        piece->Initialize();
    }
    const bool pipes = _puzzleData->PuzzleSkin == PuzzlePipeData::PipePuzzleSkin::Pipes;
    for (const auto& go : pipes ? PipeAssets : WireAssets)
        if (go) go->SetActive(true);
    return true;
}

// The list index is the cell number, which holds because a swap also exchanges the list entries. A
// cell off the board gives null.
PipePuzzlePiece* PipePuzzleManager::PieceInCell(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(PuzzlePieces.size())) return nullptr;
    return PuzzlePieces[static_cast<std::size_t>(cell)].get();
}

// Acts on the tile clicked last, which stays the target after it is let go; before the first click
// nothing happens.
void PipePuzzleManager::RotatePieceRight() {
    if (_lastInteractedPiece) RotatePiece(_lastInteractedPiece.get(), true);
}

void PipePuzzleManager::RotatePieceLeft() {
    if (_lastInteractedPiece) RotatePiece(_lastInteractedPiece.get(), false);
}

void PipePuzzleManager::RotatePiece(PipePuzzlePiece* piece, bool isClockwise) {
    // A solved board takes no further move.
    if (!piece || piece->IsTweening() || !_puzzleData || IsComplete()) return;
    // A left turn adds 270 instead of taking 90 away, so the sum cannot go negative: 0 becomes
    // 270, and 270 turned right becomes 360 % 360 = 0.
    const int turned = (static_cast<int>(piece->Orientation) + (isClockwise ? 90 : 270)) % 360;
    piece->SetRotation(static_cast<PipePuzzlePiece::PipeOrientation>(turned), false);
    ++_curMoveCount;
    ++_puzzleData->TotalMoves;
    // Puts a new object into the layout rather than changing the old one, so another holder of the
    // old pointer keeps the earlier state.
    if (piece->Index >= 0 && piece->Index < static_cast<int>(_puzzleData->PuzzleLayout.size()))
        _puzzleData->PuzzleLayout[piece->Index] = std::make_shared<PipeTileData>(piece->GetPieceData());
    MoveMade.Invoke(_curMoveCount, _puzzleData->TotalMoves);
    CheckForWin();
}

void PipePuzzleManager::OnClickedPiece(PipePuzzlePiece* piece) {
    if (!piece) return;
    // Done before the new highlight, so clicking the same tile again leaves it lit.
    if (PipePuzzlePiece* last = _lastInteractedPiece.get()) last->ClearHighlight();
    AudioController::PlaySound(SoundID::Puzzles_Click);
    _lastInteractedPiece = piece;
    piece->HighlightPiece(_colorOrange);
    _swap.Pick(piece, PuzzlePieces, _swapHighlight.get());
}

void PipePuzzleManager::OnHoverPiece(PipePuzzlePiece* piece) {
    _swap.Hover(piece, _swapHighlight.get());
}

void PipePuzzleManager::OnLetGoPiece(PipePuzzlePiece* piece) {
    PipePuzzlePiece* selected = _swap.selected.get();
    if (selected) selected->SetColliderEnabled(true);
    PipePuzzlePiece* target = _swap.Target();
    _swap.Release(_swapHighlight.get());
    // -1 stands for a missing tile, and without a record cells is 0, so either case ends in the
    // refusal below.
    const int a = selected ? selected->Index : -1, b = target ? target->Index : -1;
    const int cells =
        _puzzleData ? static_cast<int>(std::min(_puzzleData->PuzzleLayout.size(), PuzzlePieces.size())) : 0;
    // A solved board takes no further swap; cells outside the lists are refused, not read.
    if (!target || IsComplete() || a < 0 || b < 0 || a >= cells || b >= cells) {
        if (target)
            engine::Log::Error("Pipe puzzle swap of cells " + std::to_string(a) + " and " +
                               std::to_string(b) + " is refused");
        if (piece) piece->TweenToRestPosition();
        return;
    }
    AudioController::PlaySound(SoundID::Puzzles_Click);
    auto& layout = _puzzleData->PuzzleLayout;
    // Each cell receives the other tile's data: with a = 3 and b = 4, entry 3 now describes the
    // tile that came from cell 4.
    layout[a] = std::make_shared<PipeTileData>(target->GetPieceData());
    layout[b] = std::make_shared<PipeTileData>(selected->GetPieceData());
    // Keeps the list in cell order, on which PieceInCell and the path search rely. The saved a and
    // b are used, so it does not matter that Exchange then updates the tiles.
    std::swap(PuzzlePieces[a], PuzzlePieces[b]);
    SwapSelection<PipePuzzlePiece>::Exchange(selected, target);
    ++_curMoveCount;
    ++_puzzleData->TotalMoves;
    MoveMade.Invoke(_curMoveCount, _puzzleData->TotalMoves);
    CheckForWin();
}

PipePuzzleManager::Direction PipePuzzleManager::GetOppositeDirection(Direction d) {
    static constexpr Direction kOpposite[] = {Direction::South, Direction::West, Direction::North,
                                              Direction::East};
    return kOpposite[static_cast<int>(d) & 3];
}

// North and south may step off the board, as in 1 - 3 = -2 or 7 + 3 = 10, and the final range test
// catches that. East and west need the column test, since 2 + 1 = 3 is a valid cell but lies at
// the start of the next row.
PipePuzzlePiece* PipePuzzleManager::GetNeighborInDirection(const PipePuzzlePiece* piece, Direction d) const {
    if (!piece) return nullptr;
    const int c = piece->Index;
    int n = -1;
    switch (d) {
        case Direction::North:
            n = c - 3;
            break;
        case Direction::East:
            n = c % 3 == 2 ? -1 : c + 1;
            break;
        case Direction::South:
            n = c + 3;
            break;
        case Direction::West:
            n = c % 3 == 0 ? -1 : c - 1;
            break;
    }
    return n >= 0 && n < kTileCount ? PieceInCell(n) : nullptr;
}

// Depth-first search for the exit. The visited marks stop loops of pipes from recursing forever,
// and they stay set after a dead end, so a check enters each tile at most once.
bool PipePuzzleManager::RecursiveFindPath(PipePuzzlePiece* piece) {
    if (!piece) return false;
    // Reaching the exit cell is not enough: its tile must also open to the east. If it does not,
    // the search goes on through it as through any other tile.
    if (piece->Index == _endIndex && piece->IsOpen(Direction::East)) {
        _piecesPath.emplace_back(piece);
        return true;
    }
    piece->HasBeenVisited = true;
    for (Direction d : {Direction::North, Direction::East, Direction::South, Direction::West}) {
        if (!piece->IsOpen(d)) continue;
        PipePuzzlePiece* next = GetNeighborInDirection(piece, d);
        // A joint needs both tiles open towards each other: going east, the next tile has to be
        // open to the west.
        if (next && !next->HasBeenVisited && next->IsOpen(GetOppositeDirection(d)) &&
            RecursiveFindPath(next)) {
            // Added while the calls return, so a path through cells 3, 4 and 5 is stored as 5, 4,
            // 3.
            _piecesPath.emplace_back(piece);
            return true;
        }
    }
    return false;
}

void PipePuzzleManager::CheckForWin() {
    if (!_puzzleData || _puzzleData->Completed) return;
    // Marks left by the previous check would block tiles in this one.
    for (const auto& p : PuzzlePieces)
        if (p) p->HasBeenVisited = false;
    _piecesPath.clear();
    PipePuzzlePiece* start = PieceInCell(_startIndex);
    // The entry tile has to be open to the west, where the pipe enters the board.
    if (!start || !start->IsOpen(Direction::West) || !RecursiveFindPath(start)) return;
    engine::Log::Info("Puzzle Completed!");
    // From here on turns and swaps are refused, and a further check returns early, so the
    // coroutine starts only once.
    _puzzleData->Completed = true;
    for (const auto& p : PuzzlePieces)
        if (p) p->Lock();
    StartCoroutine(CoroutineCompleted());
}

engine::Routine PipePuzzleManager::CoroutineCompleted() {
    co_await engine::WaitForSeconds{kRevealDelay};
    AudioController::PlaySound(SoundID::Phase_TransitionGeneric);
    if (CompletionAnimator)
        CompletionAnimator->SetInteger(
            "SkinType", _puzzleData->PuzzleSkin == PuzzlePipeData::PipePuzzleSkin::Wires ? 2 : 1);
    // The path runs from the exit back to the entry: light it from the entry on.
    const std::vector<engine::Ref<PipePuzzlePiece>> path(_piecesPath.rbegin(), _piecesPath.rend());
    // The path is a local copy, so the loop does not depend on _piecesPath staying unchanged
    // during the waits. A step's wait also follows the last tile, before the final delay.
    for (const auto& p : path) {
        if (p) p->HighlightPiece(_colorOrange);
        co_await engine::WaitForSeconds{kPathStep};
    }
    co_await engine::WaitForSeconds{kCompletedDelay};
    PuzzleCompleted.Invoke();
}

// Takes back the connections that InitializePuzzle made for the tiles.
void PipePuzzleManager::OnDestroy() {
    for (const auto& p : PuzzlePieces) FollowPiece(this, p.get(), false);
}

}  // namespace Qor::Vor
