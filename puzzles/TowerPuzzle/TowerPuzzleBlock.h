#pragma once
// TowerPuzzlePiece: one numbered block of the tower puzzle, a textured quad. Only the top block
// of a zone can be picked up; it is dragged onto another zone.

#include "engine/core/Event.h"
#include "engine/ui/UISprite.h"
#include "puzzles/Common/PuzzleDraggable.h"

namespace Qor::Vor {

class TowerPuzzleZone;

class TowerPuzzlePiece : public PuzzleDraggable {
public:
    static void Describe(engine::assets::TypeBuilder<TowerPuzzlePiece>& t) {
        PuzzleDraggable::Describe(t);
        t.Field("TileMesh", &TowerPuzzlePiece::TileMesh)
            .Field("TowerPieceNum", &TowerPuzzlePiece::TowerPieceNum);
    }
    TowerPuzzlePiece() { frontZ = -20.0f; }

    engine::Event<TowerPuzzlePiece*> ClickedPiece, LetGoPiece;
    engine::Ref<TowerPuzzleZone> CurZone;
    /// Only a zone's top block.
    bool IsSelectable = false;
    int TowerPieceNum = 0;
    engine::Ref<engine::ui::UITexture> TileMesh;

    /// Placed at its rest position and tweened there.
    void Initialize();

protected:
    bool CanPress() const override { return IsSelectable; }
    void OnPicked() override { ClickedPiece.Invoke(this); }
    void OnLetGo() override { LetGoPiece.Invoke(this); }
};

}  // namespace Qor::Vor
