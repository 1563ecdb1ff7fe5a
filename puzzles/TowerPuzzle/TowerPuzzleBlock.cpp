/*
 * Starts a block at RestPosition, which must be set beforehand.
 */
#include "puzzles/TowerPuzzle/TowerPuzzleBlock.h"

namespace Qor::Vor {

void TowerPuzzlePiece::Initialize() {
    transform()->setLocalPosition(RestPosition);
    TweenToRestPosition();
}

}  // namespace Qor::Vor
