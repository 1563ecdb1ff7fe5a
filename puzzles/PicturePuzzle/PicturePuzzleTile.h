#pragma once
// PicturePuzzlePiece: one tile of the slide puzzle (no namespace, as the lock's blocks), a
// textured quad showing its own part of the picture; it swaps with a neighbour it is dragged onto.

#include "engine/ui/UISprite.h"
#include "puzzles/Common/Swappable.h"

class PicturePuzzlePiece : public Qor::Vor::Swappable<PicturePuzzlePiece> {
public:
    static void Describe(engine::assets::TypeBuilder<PicturePuzzlePiece>& t) {
        PuzzleDraggable::Describe(t);
        t.Field("TileMesh", &PicturePuzzlePiece::TileMesh);
    }

    /// Its own position: where it lies when the picture is whole.
    int StartingPieceNum = 0;
    engine::Ref<engine::ui::UITexture> TileMesh;
};
