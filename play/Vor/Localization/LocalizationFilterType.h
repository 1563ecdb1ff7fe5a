/*
 * Defines the kinds of message insert and the table that pairs each kind with its name, for code
 * that handles the enum by name.
 */
#pragma once
// What a message insert resolves to. The numeric values are written to the message log.

#include "engine/assets/Enums.h"

// Since logs hold the numbers, a new kind needs an unused value, from 14 on, and existing ones
// must keep theirs: if 4 and 5 were swapped, a logged random monster would read back as a random
// tile.
enum class LocalizationFilterType {
    RandomInvestigator = 0,
    MostRecentItem = 1,
    RandomItem = 2,
    MostRecentMonster = 3,
    RandomMonster = 4,
    RandomTile = 5,
    RandomRoom = 6,
    Variable_Bool = 7,
    Variable_Int = 8,
    PlayerCount = 9,
    RandomLocalizationKey = 10,
    SpecificLocalizationKey = 11,
    Variable_String = 12,
    SpecificInvestigatorId = 13,
};
// Each enumerator has one row spelled exactly like it; adding a kind means adding its row here
// too.
inline constexpr engine::assets::EnumEntry<LocalizationFilterType> kLocalizationFilterTypeNames[] = {
    {"RandomInvestigator", LocalizationFilterType::RandomInvestigator},
    {"MostRecentItem", LocalizationFilterType::MostRecentItem},
    {"RandomItem", LocalizationFilterType::RandomItem},
    {"MostRecentMonster", LocalizationFilterType::MostRecentMonster},
    {"RandomMonster", LocalizationFilterType::RandomMonster},
    {"RandomTile", LocalizationFilterType::RandomTile},
    {"RandomRoom", LocalizationFilterType::RandomRoom},
    {"Variable_Bool", LocalizationFilterType::Variable_Bool},
    {"Variable_Int", LocalizationFilterType::Variable_Int},
    {"PlayerCount", LocalizationFilterType::PlayerCount},
    {"RandomLocalizationKey", LocalizationFilterType::RandomLocalizationKey},
    {"SpecificLocalizationKey", LocalizationFilterType::SpecificLocalizationKey},
    {"Variable_String", LocalizationFilterType::Variable_String},
    {"SpecificInvestigatorId", LocalizationFilterType::SpecificInvestigatorId}};
// The argument's value is unused: its type alone selects this overload.
constexpr engine::assets::EnumTable<LocalizationFilterType> DescribeEnum(LocalizationFilterType) {
    return {"LocalizationFilterType", kLocalizationFilterTypeNames};
}
