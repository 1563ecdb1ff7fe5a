#pragma once
// PicturePuzzlePiece: one tile of the slide puzzle (no namespace, as the lock's blocks), a
// textured quad showing its own part of the picture. It reports its pick, its release and the
// tiles a drag passes over to the manager.

#include "engine/core/Event.h"
#include "engine/ui/UISprite.h"
#include "puzzles/Common/PuzzleDragPiece.h"

class PicturePuzzlePiece : public Qor::Vor::PuzzleDragPiece {
public:
    static void Describe(engine::assets::TypeBuilder<PicturePuzzlePiece>& t) {
        PuzzleDragPiece::Describe(t);
        t.Field("TileMesh", &PicturePuzzlePiece::TileMesh);
    }

    engine::Event<PicturePuzzlePiece*> ClickedPiece, LetGoPiece, HoverPiece;
    bool IsSwappablePiece = false;
    /// Its own position: where it lies when the picture is whole.
    int StartingPieceNum = 0;
    /// The position it lies on.
    int Index = 0;
    engine::Ref<engine::ui::UITexture> TileMesh;

    /// Placed at its rest position, tweened there, collider on.
    void Initialize();

protected:
    bool CanPress() const override { return true; }
    void OnPicked() override { ClickedPiece.Invoke(this); }
    void OnLetGo() override { LetGoPiece.Invoke(this); }
    void OnDraggedOver() override;
    void OnDraggedOut(engine::GameObject* under) override;
};
