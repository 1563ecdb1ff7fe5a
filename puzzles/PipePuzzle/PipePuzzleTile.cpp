/*
 * Works out which sides of a pipe tile are open and at what angle its sprite stands. A turn comes
 * in through SetRotation, which starts the sprite's movement and then recomputes ValidConnections
 * from the type and the new orientation. The tile's logic is therefore already turned while its
 * sprite may still be moving.
 */
#include "puzzles/PipePuzzle/PipePuzzleTile.h"

#include <iterator>

#include "puzzles/Common/PuzzleTurn.h"

namespace Qor::Vor {

std::vector<bool> PipePuzzlePiece::OpenSides(PieceTypes type, PipeOrientation orientation) {
    // The sides open at orientation 0 (N, E, S, W), by type; each quarter turn clockwise moves every
    // side on by one.
    static constexpr bool kHome[][4] = {
        {true, true, true, true},    // Cross_Piece
        {true, false, true, false},  // Straight_Piece
        {true, true, true, false},   // TShape_Piece
        {true, true, false, false},  // LShape_Piece
    };
    const int kind = static_cast<int>(type);
    // A type outside the table gives a tile with four closed sides.
    if (kind < 0 || kind >= static_cast<int>(std::size(kHome))) return std::vector<bool>(4, false);
    const bool* home = kHome[kind];
    // Wraps whole quarter turns into 0 to 3, negatives included: -90 gives -1, then 3. An
    // LShape_Piece at 90 has one step, so its open N and E become E and S.
    const int steps = ((static_cast<int>(orientation) / 90) % 4 + 4) % 4;
    std::vector<bool> open(4, false);
    for (int d = 0; d < 4; ++d)
        open[static_cast<std::size_t>((d + steps) % 4)] = home[d];
    return open;
}

// Sprite angles run against the orientation: 90 shows as -90 or 270, and 270 as 90. Coming from
// 180, the target is 270, a quarter away, where -90 would sweep three quarters.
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
    // Needs the old Orientation, so it must run before the assignment below.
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
