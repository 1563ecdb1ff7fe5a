/*
 * Describes a pipe board as data: nine tiles with a type and a turn, an entry row on the left, an
 * exit row on the right, and a skin. PuzzlePipeData holds the tiles through shared pointers, and
 * CheckLayout tests the tiles and edge rows by their numeric values. The tables and DescribeEnum
 * overloads pair the enumerators with their names, while the describe overloads declare the
 * engine::nrbf side.
 */
#pragma once
// The pipe puzzle's records: a tile of the board, the edge rows, and the state record, nested in
// the manager's name ("PipePuzzleManager+PuzzlePipeData+PipeTileData"). The puzzle itself derives
// its manager from PipePuzzleManagerBase.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Enums.h"
#include "engine/assets/TypeBuilder.h"
#include "puzzles/Host/PuzzleDataBase.h"

namespace engine::nrbf {
// Forward declarations are enough here, since the describe functions below take these types only
// by reference.
template <class T>
class ClassDef;
template <class E>
class EnumDef;
}  // namespace engine::nrbf

namespace Qor::Vor {

// Holds just types, a constant and a static check, so a manager deriving from it gains no data
// members.
class PipePuzzleManagerBase {
public:
    static constexpr int kTileCount = 9;
    // Numbered clockwise from north, so opposite sides are two apart: North 0 and South 2, East 1
    // and West 3. The manager's table of opposites is indexed by these numbers and depends on
    // their order.
    enum class Direction { North = 0, East = 1, South = 2, West = 3 };

    // The move total and the Completed flag that the manager writes are not declared here; they
    // come from PuzzleDataBase.
    struct PuzzlePipeData : PuzzleDataBase {
        // CheckLayout accepts the numbers 0 to 3, so a further type would need that range widened
        // and a sprite suffix in the manager.
        enum class PipePuzzlePiece_Type { Cross_Piece = 0, Straight_Piece = 1, TShape_Piece = 2, LShape_Piece = 3 };
        /// Degrees clockwise.
        enum class PipeOrientation { Orientation_0 = 0, Orientation_90 = 90, Orientation_180 = 180, Orientation_270 = 270 };
        /// The board row of an entry or exit.
        enum class PipePuzzleEdgeConnection { Top = 0, Middle = 1, Bottom = 2 };
        enum class PipePuzzleSkin { Wires = 0, Pipes = 1 };

        // One tile as stored: its shape and its turn. Its cell is not stored, as that is its index
        // in PuzzleLayout.
        struct PipeTileData {
            static void Describe(engine::assets::TypeBuilder<PipeTileData>& t) {
                t.Field("PieceType", &PipeTileData::PieceType).Field("PieceOrientation", &PipeTileData::PieceOrientation);
            }
            PipePuzzlePiece_Type PieceType = PipePuzzlePiece_Type::Cross_Piece;
            PipeOrientation PieceOrientation = PipeOrientation::Orientation_0;
        };

        // The manager turns the rows into cells, row * 3 on the left and row * 3 + 2 on the right,
        // so the two Middle defaults mean cells 3 and 5.
        PipePuzzleEdgeConnection Start_Left = PipePuzzleEdgeConnection::Middle;
        PipePuzzleEdgeConnection Exit_Right = PipePuzzleEdgeConnection::Middle;
        /// Nine tiles, board cells 0 to 8 row by row from the top left.
        std::vector<std::shared_ptr<PipeTileData>> PuzzleLayout;
        std::vector<int> Orientation;
        // Selects the prefix of the tiles' sprite names and which set of scene objects is switched
        // on.
        PipePuzzleSkin PuzzleSkin = PipePuzzleSkin::Wires;
        PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;
    };
    using PipeTileData = PuzzlePipeData::PipeTileData;
    using PipePuzzleEdgeConnection = PuzzlePipeData::PipePuzzleEdgeConnection;

    /// Why a board cannot be played ("" when it can): nine tiles of known types and orientations,
    /// edge rows among the three.
    static std::string CheckLayout(const std::vector<std::shared_ptr<PipeTileData>>& layout,
                                   PipePuzzleEdgeConnection start, PipePuzzleEdgeConnection exit);
};

using PipeData = PipePuzzleManagerBase::PuzzlePipeData;
inline constexpr engine::assets::EnumEntry<PipeData::PipePuzzlePiece_Type> kPipePieceTypeNames[] = {
    {"Cross_Piece", PipeData::PipePuzzlePiece_Type::Cross_Piece},
    {"Straight_Piece", PipeData::PipePuzzlePiece_Type::Straight_Piece},
    {"TShape_Piece", PipeData::PipePuzzlePiece_Type::TShape_Piece},
    {"LShape_Piece", PipeData::PipePuzzlePiece_Type::LShape_Piece}};
// The argument's value is unused; its type alone picks the overload, so each enum can have a
// function of the same name.
constexpr engine::assets::EnumTable<PipeData::PipePuzzlePiece_Type> DescribeEnum(PipeData::PipePuzzlePiece_Type) {
    return {"PipePuzzlePiece_Type", kPipePieceTypeNames};
}
// These values are degrees rather than a running count, so an entry's place in the table is not
// its value.
inline constexpr engine::assets::EnumEntry<PipeData::PipeOrientation> kPipeOrientationNames[] = {
    {"Orientation_0", PipeData::PipeOrientation::Orientation_0},
    {"Orientation_90", PipeData::PipeOrientation::Orientation_90},
    {"Orientation_180", PipeData::PipeOrientation::Orientation_180},
    {"Orientation_270", PipeData::PipeOrientation::Orientation_270}};
constexpr engine::assets::EnumTable<PipeData::PipeOrientation> DescribeEnum(PipeData::PipeOrientation) {
    return {"PipeOrientation", kPipeOrientationNames};
}
inline constexpr engine::assets::EnumEntry<PipeData::PipePuzzleEdgeConnection> kPipeEdgeNames[] = {
    {"Top", PipeData::PipePuzzleEdgeConnection::Top},
    {"Middle", PipeData::PipePuzzleEdgeConnection::Middle},
    {"Bottom", PipeData::PipePuzzleEdgeConnection::Bottom}};
constexpr engine::assets::EnumTable<PipeData::PipePuzzleEdgeConnection> DescribeEnum(PipeData::PipePuzzleEdgeConnection) {
    return {"PipePuzzleEdgeConnection", kPipeEdgeNames};
}
inline constexpr engine::assets::EnumEntry<PipeData::PipePuzzleSkin> kPipeSkinNames[] = {
    {"Wires", PipeData::PipePuzzleSkin::Wires}, {"Pipes", PipeData::PipePuzzleSkin::Pipes}};
constexpr engine::assets::EnumTable<PipeData::PipePuzzleSkin> DescribeEnum(PipeData::PipePuzzleSkin) {
    return {"PipePuzzleSkin", kPipeSkinNames};
}

void describe(engine::nrbf::EnumDef<PipeData::PipePuzzlePiece_Type>& e);
void describe(engine::nrbf::EnumDef<PipeData::PipeOrientation>& e);
void describe(engine::nrbf::EnumDef<PipeData::PipePuzzleEdgeConnection>& e);
void describe(engine::nrbf::ClassDef<PipeData::PipeTileData>& c);

}  // namespace Qor::Vor
