#pragma once
// The tower puzzle's heights and state record, which the content database's tower layouts, the
// script action and the saves use. The puzzle's manager (TowerPuzzleManager.h) derives from
// TowerPuzzleManagerBase, so the record keeps its nested name.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Enums.h"
#include "engine/assets/ResourceRef.h"
#include "engine/nrbf/Containers.h"
#include "engine/render/Texture.h"
#include "puzzles/Host/PuzzleDataBase.h"

namespace Qor::Vor {

class TowerPuzzleManagerBase {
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

inline constexpr engine::assets::EnumEntry<TowerPuzzleManagerBase::TowerPuzzleType> kTowerPuzzleTypeNames[] =
    {{"Height_4", TowerPuzzleManagerBase::TowerPuzzleType::Height_4},
     {"Height_5", TowerPuzzleManagerBase::TowerPuzzleType::Height_5},
     {"Height_6", TowerPuzzleManagerBase::TowerPuzzleType::Height_6}};
constexpr engine::assets::EnumTable<TowerPuzzleManagerBase::TowerPuzzleType> DescribeEnum(
    TowerPuzzleManagerBase::TowerPuzzleType) {
    return {"TowerPuzzleType", kTowerPuzzleTypeNames};
}

}  // namespace Qor::Vor
