#include "puzzles/PipePuzzle/PipePuzzleTile.h"

#include "puzzles/Common/PuzzleTurn.h"

namespace Qor::Vor {

std::vector<bool> PipePuzzlePiece::OpenSides(PieceTypes type, PipeOrientation orientation) {
    // The sides at orientation 0 (N, E, S, W); each quarter turn clockwise moves every side on by one.
    std::vector<bool> home;
    switch (type) {
        case PieceTypes::Cross_Piece:
            home = {true, true, true, true};
            break;
        case PieceTypes::Straight_Piece:
            home = {true, false, true, false};
            break;
        case PieceTypes::TShape_Piece:
            home = {true, true, true, false};
            break;
        case PieceTypes::LShape_Piece:
            home = {true, true, false, false};
            break;
        default:
            home = {false, false, false, false};
            break;
    }
    const int steps = ((static_cast<int>(orientation) / 90) % 4 + 4) % 4;
    std::vector<bool> open(4, false);
    for (int d = 0; d < 4; ++d)
        open[static_cast<std::size_t>((d + steps) % 4)] = home[static_cast<std::size_t>(d)];
    return open;
}

float PipePuzzlePiece::TargetAngle(PipeOrientation orientation, PipeOrientation current) {
    switch (orientation) {
        case PipeOrientation::Orientation_0:
            return current == PipeOrientation::Orientation_270 ? 0.0f : 360.0f;
        case PipeOrientation::Orientation_90:
            return current == PipeOrientation::Orientation_180 ? 270.0f : -90.0f;
        case PipeOrientation::Orientation_180:
            return 180.0f;
        case PipeOrientation::Orientation_270:
            return 90.0f;
    }
    return 0.0f;
}

void PipePuzzlePiece::SetRotation(PipeOrientation orientation, bool skipAnim) {
    const float angle = TargetAngle(orientation, Orientation);
    if (TurnTo(TileSprite ? TileSprite->transform() : nullptr, TweenRot.get(), angle, skipAnim || !TileSprite,
               [this] { DoneTweening(); }))
        MarkTweening();
    Orientation = orientation;
    UpdateDirections();
}

void PipePuzzlePiece::UpdateDirections() {
    ValidConnections = OpenSides(PieceType, Orientation);
}

void PipePuzzlePiece::HighlightPiece(const engine::Color& color) {
    if (TileSprite) TileSprite->setColor(color);
}

}  // namespace Qor::Vor
