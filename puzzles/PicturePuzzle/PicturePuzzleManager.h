#pragma once
// PicturePuzzleManager: the slide puzzle's manager. For now only the grid sizes that the content
// database's slide layouts name; the puzzle itself comes with the puzzle issues.

#include "engine/assets/Enums.h"

class PicturePuzzleManager {
public:
    /// The picture's grid; stored in layouts and saves by number.
    enum class PicturePuzzleType { Puzzle3x3 = 0, Puzzle3x2 = 1, Puzzle4x2 = 2 };
};

inline constexpr engine::assets::EnumEntry<PicturePuzzleManager::PicturePuzzleType> kPicturePuzzleTypeNames[] = {
    {"Puzzle3x3", PicturePuzzleManager::PicturePuzzleType::Puzzle3x3},
    {"Puzzle3x2", PicturePuzzleManager::PicturePuzzleType::Puzzle3x2},
    {"Puzzle4x2", PicturePuzzleManager::PicturePuzzleType::Puzzle4x2}};
constexpr engine::assets::EnumTable<PicturePuzzleManager::PicturePuzzleType> DescribeEnum(
    PicturePuzzleManager::PicturePuzzleType) {
    return {"PicturePuzzleType", kPicturePuzzleTypeNames};
}
