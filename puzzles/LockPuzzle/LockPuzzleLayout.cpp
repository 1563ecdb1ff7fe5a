// The lock layout check: a layout from a save or a content model is played only when every block
// fits the grid without overlap and the key can leave through the goal slot.

#include <array>

#include "puzzles/LockPuzzle/LockPuzzleData.h"

namespace Qor::Vor {

std::string LockPuzzleManagerBase::CheckLayout(const LockLayout& layout) {
    std::array<std::array<bool, kGridHeight>, kGridWidth> taken{};
    int keys = 0;
    for (std::size_t k = 0; k < layout.size(); ++k) {
        const auto& p = layout[k];
        const std::string what = "block " + std::to_string(k);
        if (!p) return what + " is missing";
        if (p->PieceLength != 2 && p->PieceLength != 3)
            return what + " has the length " + std::to_string(p->PieceLength);
        const bool horizontal = p->Orientation == LockPuzzlePieceBase::DragDirection::Horizontal;
        if (!horizontal && p->Orientation != LockPuzzlePieceBase::DragDirection::Vertical)
            return what + " has the orientation " + std::to_string(static_cast<int>(p->Orientation));
        for (int i = 0; i < p->PieceLength; ++i) {
            const int x = p->PiecePosX + (horizontal ? i : 0);
            const int y = p->PiecePosY - (horizontal ? 0 : i);
            if (x < 0 || x >= kGridWidth || y < 0 || y >= kGridHeight)
                return what + " leaves the grid at (" + std::to_string(x) + "," + std::to_string(y) + ")";
            if (taken[x][y]) return what + " overlaps another at (" + std::to_string(x) + "," + std::to_string(y) + ")";
            taken[x][y] = true;
        }
        if (p->IsGoalPiece) {
            ++keys;
            if (!horizontal || p->PieceLength != 2 || p->PiecePosY != kGoalLine)
                return "the key (" + what + ") is not a horizontal two-cell block on row 3";
        }
    }
    if (keys != 1) return "it has " + std::to_string(keys) + " keys, not 1";
    return {};
}

}  // namespace Qor::Vor
