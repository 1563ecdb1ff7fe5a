#pragma once
// The lock puzzle's records: one block of a layout (also the content models' element and the
// saved layout's), and the puzzle's state record. The block record is nested in the block
// component's name ("LockPuzzlePiece+PuzzlePieceData", no namespace); the full component is in
// LockPuzzleBlock.h.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Enums.h"
#include "engine/assets/TypeBuilder.h"
#include "puzzles/Host/PuzzleDataBase.h"

namespace engine::nrbf {
template <class T>
class ClassDef;
template <class E>
class EnumDef;
}  // namespace engine::nrbf

class LockPuzzlePieceBase {
public:
    enum class DragDirection { Horizontal = 0, Vertical = 1 };

    /// One block: its length, anchor cell and orientation, and whether it is the key.
    struct PuzzlePieceData {
        static void Describe(engine::assets::TypeBuilder<PuzzlePieceData>& t) {
            t.Field("PieceLength", &PuzzlePieceData::PieceLength)
                .Field("PiecePosX", &PuzzlePieceData::PiecePosX)
                .Field("PiecePosY", &PuzzlePieceData::PiecePosY)
                .Field("Orientation", &PuzzlePieceData::Orientation)
                .Field("IsGoalPiece", &PuzzlePieceData::IsGoalPiece);
        }
        int PieceLength = 2;
        int PiecePosX = 0;
        int PiecePosY = 0;
        DragDirection Orientation = DragDirection::Horizontal;
        bool IsGoalPiece = false;
    };
};

inline constexpr engine::assets::EnumEntry<LockPuzzlePieceBase::DragDirection> kDragDirectionNames[] = {
    {"Horizontal", LockPuzzlePieceBase::DragDirection::Horizontal},
    {"Vertical", LockPuzzlePieceBase::DragDirection::Vertical}};
constexpr engine::assets::EnumTable<LockPuzzlePieceBase::DragDirection> DescribeEnum(LockPuzzlePieceBase::DragDirection) {
    return {"DragDirection", kDragDirectionNames};
}
void describe(engine::nrbf::EnumDef<LockPuzzlePieceBase::DragDirection>& e);
void describe(engine::nrbf::ClassDef<LockPuzzlePieceBase::PuzzlePieceData>& c);

namespace Qor::Vor {

/// A lock layout: the records of its blocks, shared by reference (a null element is a hole).
using LockLayout = std::vector<std::shared_ptr<LockPuzzlePieceBase::PuzzlePieceData>>;

class LockPuzzleManagerBase {
public:
    static constexpr int kGridWidth = 6;
    static constexpr int kGridHeight = 6;
    static constexpr int kGoalLine = 3;

    struct LockPuzzleData : PuzzleDataBase {
        enum class LockPuzzleSkin { Wooden = 0, Mechanical = 1 };
        /// The content model's name; empty for a resumed puzzle.
        std::string ReferenceID;
        PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;
        /// One record per block, in block-number order: the current layout.
        LockLayout PuzzlePieces;
        LockPuzzleSkin PuzzleSkin = LockPuzzleSkin::Wooden;
    };

    /// Why a layout cannot be played ("" when it can): two or three cells a block, every cell
    /// inside the grid, no two blocks on one cell, and exactly one key, lying horizontally on the
    /// goal row with two cells (the only key the goal slot lets out).
    static std::string CheckLayout(const LockLayout& layout);
};

inline constexpr engine::assets::EnumEntry<LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin> kLockPuzzleSkinNames[] = {
    {"Wooden", LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin::Wooden},
    {"Mechanical", LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin::Mechanical}};
constexpr engine::assets::EnumTable<LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin> DescribeEnum(
    LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin) {
    return {"LockPuzzleSkin", kLockPuzzleSkinNames};
}

}  // namespace Qor::Vor
