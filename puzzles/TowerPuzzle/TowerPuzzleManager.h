#pragma once
// TowerPuzzleManager: the tower puzzle's manager. For now its heights and state record, which the
// content database's tower layouts and the script action use; the puzzle itself comes later.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Enums.h"
#include "engine/assets/ResourceRef.h"
#include "engine/render/Texture.h"
#include "engine/nrbf/Containers.h"
#include "puzzles/Host/PuzzleDataBase.h"


namespace Qor::Vor {

class TowerPuzzleManager {
public:
    /// The tower's height; stored in layouts and saves by number.
    enum class TowerPuzzleType { Height_4 = 0, Height_5 = 1, Height_6 = 2 };
    static constexpr int kZoneCount = 3;
    using Zones = std::vector<engine::nrbf::List<int>>;

    struct PuzzleTowerData : PuzzleDataBase {
        TowerPuzzleType PuzzleType = TowerPuzzleType::Height_4;
        PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;
        bool UseUniqueTexture = false;
        engine::assets::ResourceRef<engine::Texture> PuzzleImage;
        /// For each of the three zones, the block numbers from top to bottom.
        Zones PuzzleLayout;
    };

    /// The blocks of a tower: 4, 5 or 6; 0 for an unknown height.
    static int BlockCount(TowerPuzzleType type);
    /// Why zones do not fit the height ("" when they do): three zones holding each block once.
    static std::string CheckLayout(const Zones& zones, TowerPuzzleType type);
};

inline constexpr engine::assets::EnumEntry<TowerPuzzleManager::TowerPuzzleType> kTowerPuzzleTypeNames[] = {
    {"Height_4", TowerPuzzleManager::TowerPuzzleType::Height_4},
    {"Height_5", TowerPuzzleManager::TowerPuzzleType::Height_5},
    {"Height_6", TowerPuzzleManager::TowerPuzzleType::Height_6}};
constexpr engine::assets::EnumTable<TowerPuzzleManager::TowerPuzzleType> DescribeEnum(
    TowerPuzzleManager::TowerPuzzleType) {
    return {"TowerPuzzleType", kTowerPuzzleTypeNames};
}

}  // namespace Qor::Vor
