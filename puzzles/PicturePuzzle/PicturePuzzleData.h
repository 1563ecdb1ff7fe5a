#pragma once
// The slide puzzle's grid sizes and state record, which the content database's slide layouts, the
// script action and the saves use. The puzzle's manager (PicturePuzzleManager.h) derives from
// PicturePuzzleManagerBase, so the record keeps its nested name.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Enums.h"
#include "engine/assets/ResourceRef.h"
#include "engine/render/Texture.h"
#include "puzzles/Host/PuzzleDataBase.h"

namespace Qor::Vor {

class PicturePuzzleManagerBase {
public:
    /// The picture's grid; stored in layouts and saves by number.
    enum class PicturePuzzleType { Puzzle3x3 = 0, Puzzle3x2 = 1, Puzzle4x2 = 2 };

    struct PuzzleSlideData : PuzzleDataBase {
        PicturePuzzleType PuzzleType = PicturePuzzleType::Puzzle3x3;
        /// For each position the number of the tile lying there; solved when each equals its index.
        std::vector<int> PuzzleLayout;
        engine::assets::ResourceRef<engine::Texture> PuzzleImage;
        PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;
    };

    /// The number of tiles of a grid; 0 for an unknown one.
    static int TileCount(PicturePuzzleType type);
    /// Why a layout does not fit its grid ("" when it does): each tile of the grid exactly once.
    static std::string CheckLayout(const std::vector<int>& layout, PicturePuzzleType type);
};

inline constexpr engine::assets::EnumEntry<PicturePuzzleManagerBase::PicturePuzzleType>
    kPicturePuzzleTypeNames[] = {{"Puzzle3x3", PicturePuzzleManagerBase::PicturePuzzleType::Puzzle3x3},
                                 {"Puzzle3x2", PicturePuzzleManagerBase::PicturePuzzleType::Puzzle3x2},
                                 {"Puzzle4x2", PicturePuzzleManagerBase::PicturePuzzleType::Puzzle4x2}};
constexpr engine::assets::EnumTable<PicturePuzzleManagerBase::PicturePuzzleType> DescribeEnum(
    PicturePuzzleManagerBase::PicturePuzzleType) {
    return {"PicturePuzzleType", kPicturePuzzleTypeNames};
}

/// Each of 0 to count - 1 exactly once ("" when so), for the slide and tower layouts.
std::string CheckPermutation(const std::vector<int>& values, int count);

}  // namespace Qor::Vor
