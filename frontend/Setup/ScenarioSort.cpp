/*
 * Maps each sort to its pop-up key through one table, read in both directions, and compares two
 * scenarios under a given sort. A numeric key decides first where the sort has one, and the
 * localized name settles what is left equal.
 */
#include "frontend/Setup/ScenarioSort.h"

#include <utility>

#include "frontend/Setup/SetupText.h"
#include "session/Models/ProductModel.h"  // before Scenario.h, which names its products
#include "session/Models/Scenario.h"

namespace Qor::Vor {

namespace {
constexpr std::pair<SortFilter, std::string_view> kKeys[] = {
    {SortFilter::Release, "UI_SORT_RELEASE"},
    {SortFilter::Alphabetical, "UI_SORT_ALPHABETICAL"},
    {SortFilter::DifficultyHighFirst, "UI_SORT_DIFFICULTY_HIGH"},
    {SortFilter::DifficultyLowFirst, "UI_SORT_DIFFICULTY_LOW"},
    {SortFilter::TimeHighFirst, "UI_SORT_LENGTH_HIGH"},
    {SortFilter::TimeLowFirst, "UI_SORT_LENGTH_LOW"},
};

/// -1, 0 or 1 for ascending order of two keys.
int Ascending(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

std::string_view SortFilterKey(SortFilter filter) {
    for (const auto& [f, key] : kKeys)
        if (f == filter) return key;
    // A value outside the table gives an empty key.
    return "";
}

std::optional<SortFilter> SortFilterOfKey(std::string_view key) {
    for (const auto& [f, k] : kKeys)
        if (k == key) return f;
    return std::nullopt;
}

int CompareScenarios(SortFilter filter, const Scenario& a, const Scenario& b) {
    int byKey = 0;
    switch (filter) {
        case SortFilter::Release: return 0;
        case SortFilter::Alphabetical: break;
        // High-first sorts swap the arguments: for difficulties 5 and 2, Ascending(2, 5) is -1, so
        // the harder scenario comes first.
        case SortFilter::DifficultyHighFirst: byKey = Ascending(b.DifficultyLevel, a.DifficultyLevel); break;
        case SortFilter::DifficultyLowFirst: byKey = Ascending(a.DifficultyLevel, b.DifficultyLevel); break;
        case SortFilter::TimeHighFirst:
            byKey = Ascending(b.MinDuration, a.MinDuration);
            // The longest time counts only when the shortest ones are equal: 60-120 comes before
            // 60-90 here, as Ascending(90, 120) is -1.
            if (byKey == 0) byKey = Ascending(b.MaxDuration, a.MaxDuration);
            break;
        case SortFilter::TimeLowFirst:
            byKey = Ascending(a.MinDuration, b.MinDuration);
            if (byKey == 0) byKey = Ascending(a.MaxDuration, b.MaxDuration);
            break;
    }
    return byKey != 0 ? byKey : SetupText::CompareLocalizedNames(a.Name, b.Name);
}

}  // namespace Qor::Vor
