#pragma once
// Name tables of the display preferences' enumerations, so templates can name a display mode.

#include "engine/assets/Enums.h"
#include "services/foundation/Foundation/Preferences.h"

namespace VelmoraNet::Foundation {

inline constexpr engine::assets::EnumEntry<Preferences::DisplayMode> kDisplayModeNames[] = {
    {"Unknown", Preferences::DisplayMode::Unknown},
    {"Small", Preferences::DisplayMode::Small},
    {"Regular", Preferences::DisplayMode::Regular},
    {"Big", Preferences::DisplayMode::Big}};
constexpr engine::assets::EnumTable<Preferences::DisplayMode> DescribeEnum(Preferences::DisplayMode) {
    return {"DisplayMode", kDisplayModeNames};
}

}  // namespace VelmoraNet::Foundation
