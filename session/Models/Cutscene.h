#pragma once
// The game's story screens. Saves hold the numbers: never renumber; a new scenario adds its own
// block after the last.

#include "engine/assets/Enums.h"

enum class Cutscene {
    INVALID = 0,
    All_InvestigatorDeath = 1,
    // Greyhallow Orchard
    GHO_Prologue = 2,
    GHO_GoodEnding = 3,
    GHO_BadEnding = 4,
};
inline constexpr engine::assets::EnumEntry<Cutscene> kCutsceneNames[] = {
    {"INVALID", Cutscene::INVALID},
    {"All_InvestigatorDeath", Cutscene::All_InvestigatorDeath},
    {"GHO_Prologue", Cutscene::GHO_Prologue},
    {"GHO_GoodEnding", Cutscene::GHO_GoodEnding},
    {"GHO_BadEnding", Cutscene::GHO_BadEnding}};
constexpr engine::assets::EnumTable<Cutscene> DescribeEnum(Cutscene) { return {"Cutscene", kCutsceneNames}; }
