/*
 * Places a tile at rest and reports drags through HoverPiece, passing null when a swappable tile
 * is left with no other tile beneath.
 */
#include "puzzles/PicturePuzzle/PicturePuzzlePiece.h"

void PicturePuzzlePiece::Initialize() {
    transform()->setLocalPosition(RestPosition);
    TweenToRestPosition();
    SetColliderEnabled(true);
}

void PicturePuzzlePiece::OnDraggedOver() {
    if (!IsTweening() || IsSwappablePiece) HoverPiece.Invoke(this);
}

void PicturePuzzlePiece::OnDraggedOut(engine::GameObject* under) {
    if (!IsSwappablePiece || IsTweening()) return;
    HoverPiece.Invoke(under ? under->GetComponentInParent<PicturePuzzlePiece>() : nullptr);
}
