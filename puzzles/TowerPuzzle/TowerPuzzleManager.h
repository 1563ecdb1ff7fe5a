#pragma once
// TowerPuzzleManager: the tower puzzle's manager. For now only the tower heights that the content
// database's tower layouts name; the puzzle itself comes with the puzzle issues.

#include "engine/assets/Enums.h"

class TowerPuzzleManager {
public:
    /// The tower's height; stored in layouts and saves by number.
    enum class TowerPuzzleType { Height_4 = 0, Height_5 = 1, Height_6 = 2 };
};

inline constexpr engine::assets::EnumEntry<TowerPuzzleManager::TowerPuzzleType> kTowerPuzzleTypeNames[] = {
    {"Height_4", TowerPuzzleManager::TowerPuzzleType::Height_4},
    {"Height_5", TowerPuzzleManager::TowerPuzzleType::Height_5},
    {"Height_6", TowerPuzzleManager::TowerPuzzleType::Height_6}};
constexpr engine::assets::EnumTable<TowerPuzzleManager::TowerPuzzleType> DescribeEnum(
    TowerPuzzleManager::TowerPuzzleType) {
    return {"TowerPuzzleType", kTowerPuzzleTypeNames};
}
