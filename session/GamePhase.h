#pragma once
// The phases of a running game. Saves hold the numbers.

#include "engine/assets/Enums.h"

enum class GamePhase { Invalid = 0, Setup = 1, Investigator = 2, Mythos = 3 };
inline constexpr engine::assets::EnumEntry<GamePhase> kGamePhaseNames[] = {
    {"Invalid", GamePhase::Invalid}, {"Setup", GamePhase::Setup}, {"Investigator", GamePhase::Investigator}, {"Mythos", GamePhase::Mythos}};
constexpr engine::assets::EnumTable<GamePhase> DescribeEnum(GamePhase) { return {"GamePhase", kGamePhaseNames}; }
