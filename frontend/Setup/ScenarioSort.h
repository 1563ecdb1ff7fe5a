#pragma once
// The sorts of the scenario grid: the sort pop-up's keys and each sort's order. Every sort but
// Release breaks its ties by the localized name.

#include <optional>
#include <string_view>

#include "engine/assets/Enums.h"

class Scenario;

namespace Qor::Vor {

/// Vor_QuickSelectView's sort; numeric values kept.
enum class SortFilter {
    Release = 0,
    Alphabetical = 1,
    DifficultyHighFirst = 2,
    DifficultyLowFirst = 3,
    TimeHighFirst = 4,
    TimeLowFirst = 5,
};

/// The pop-up key of a sort ("UI_SORT_RELEASE").
std::string_view SortFilterKey(SortFilter filter);
/// The sort a pop-up key names; none for another text.
std::optional<SortFilter> SortFilterOfKey(std::string_view key);
/// <0, 0 or >0 as `a` comes before, with or after `b` in that sort. Release: always 0 (the
/// database order is kept by rebuilding the list, not by sorting).
int CompareScenarios(SortFilter filter, const Scenario& a, const Scenario& b);

}  // namespace Qor::Vor
