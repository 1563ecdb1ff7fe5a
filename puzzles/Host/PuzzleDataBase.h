#pragma once
// The pieces every puzzle kind shares: the base of the state records, the ability a puzzle tests
// (shown as one character of the puzzle icon font) and the kinds' names.

#include <string>

#include "engine/assets/Enums.h"

namespace Qor::Vor {

/// Base of every kind's state record. The script action that opened the puzzle owns the record;
/// the view and the kind's manager write into it in place.
struct PuzzleDataBase {
    virtual ~PuzzleDataBase() = default;
    bool Completed = false;
    /// Moves over all the times the puzzle was opened.
    int TotalMoves = 0;
};

enum class PuzzleAbilityType { Strength = 0, Agility = 1, Observation = 2, Lore = 3, Influence = 4, Will = 5 };

/// The icon-font character of an ability, as UTF-8; any value out of range shows Will.
std::string AbilityIconText(PuzzleAbilityType ability);

/// Unused by the puzzles themselves; kept as the kinds' numbers.
enum class PuzzleType { Slide = 0, Lock = 1, Code = 2, Pipe = 3, Rotate = 4 };

inline constexpr engine::assets::EnumEntry<PuzzleAbilityType> kPuzzleAbilityTypeNames[] = {
    {"Strength", PuzzleAbilityType::Strength}, {"Agility", PuzzleAbilityType::Agility},
    {"Observation", PuzzleAbilityType::Observation}, {"Lore", PuzzleAbilityType::Lore},
    {"Influence", PuzzleAbilityType::Influence}, {"Will", PuzzleAbilityType::Will}};
constexpr engine::assets::EnumTable<PuzzleAbilityType> DescribeEnum(PuzzleAbilityType) {
    return {"PuzzleAbilityType", kPuzzleAbilityTypeNames};
}

}  // namespace Qor::Vor
