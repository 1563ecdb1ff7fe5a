#pragma once
// PipePuzzlePiece: one tile of the pipe puzzle: a pipe or wire segment that turns in quarter
// turns and swaps places with a neighbour when dragged onto it.

#include <vector>

#include "engine/ui/UISprite.h"
#include "puzzles/Common/Swappable.h"
#include "puzzles/PipePuzzle/PipePuzzleData.h"

namespace Qor::Vor {

class PipePuzzlePiece : public Swappable<PipePuzzlePiece> {
public:
    using PieceTypes = PipePuzzleManagerBase::PuzzlePipeData::PipePuzzlePiece_Type;
    using PipeOrientation = PipePuzzleManagerBase::PuzzlePipeData::PipeOrientation;
    using Direction = PipePuzzleManagerBase::Direction;

    static void Describe(engine::assets::TypeBuilder<PipePuzzlePiece>& t) {
        PuzzleDraggable::Describe(t);
        t.Field("TileSprite", &PipePuzzlePiece::TileSprite).Field("TweenRot", &PipePuzzlePiece::TweenRot);
    }

    engine::Ref<engine::ui::UISprite> TileSprite;
    engine::Ref<engine::ui::TweenRotation> TweenRot;
    PieceTypes PieceType = PieceTypes::Cross_Piece;
    PipeOrientation Orientation = PipeOrientation::Orientation_0;
    /// Open sides, by Direction (N, E, S, W).
    std::vector<bool> ValidConnections = std::vector<bool>(4, false);
    bool HasBeenVisited = false;

    void SetRotation(PipeOrientation orientation, bool skipAnim);
    void UpdateDirections();
    PipePuzzleManagerBase::PipeTileData GetPieceData() const { return {PieceType, Orientation}; }
    void HighlightPiece(const engine::Color& color);
    void ClearHighlight() { HighlightPiece(engine::Color::white()); }
    bool IsOpen(Direction d) const { return ValidConnections[static_cast<std::size_t>(d)]; }

    /// The open sides of a segment turned clockwise by an orientation.
    static std::vector<bool> OpenSides(PieceTypes type, PipeOrientation orientation);
    /// The sprite's angle for an orientation, reached from the current one by one quarter turn.
    static float TargetAngle(PipeOrientation orientation, PipeOrientation current);

protected:
    engine::ui::UIWidget* Widget() const override { return TileSprite.get(); }
};

}  // namespace Qor::Vor
