#pragma once
// How the responsive components pick an entry of their per-display-mode and per-aspect lists.

#include <algorithm>
#include <vector>

#include "services/interface/UserInterface/RootServices.h"

namespace VelmoraNet::UserInterface {

/// The modifiers' walk: the first entry of exactly `mode` wins; without one, the last `Unknown`
/// entry; null when there is neither. `Entry` has a `displayMode` member.
template <class Entry>
const Entry* ChooseForDisplayMode(const std::vector<Entry>& entries, DisplayMode mode) {
    const Entry* fallback = nullptr;
    for (const Entry& e : entries) {
        if (e.displayMode == mode) return &e;
        if (e.displayMode == DisplayMode::Unknown) fallback = &e;
    }
    return fallback;
}

/// The image and layout modifiers' rule: the mode looked up is the current one when an entry names
/// it, else `Unknown`; that mode needs exactly one entry, else the configuration is wrong (null).
template <class Entry>
const Entry* OneEntryForDisplayMode(const std::vector<Entry>& entries, DisplayMode mode) {
    const auto named = [&](DisplayMode m) {
        return std::count_if(entries.begin(), entries.end(), [m](const Entry& e) { return e.displayMode == m; });
    };
    const DisplayMode looked = named(mode) > 0 ? mode : DisplayMode::Unknown;
    if (named(looked) != 1) return nullptr;
    return &*std::find_if(entries.begin(), entries.end(), [looked](const Entry& e) { return e.displayMode == looked; });
}

/// The entries of an aspect-sorted list around `value`: one entry (`upper` null) at or beyond the
/// ends, else the two around it and where `value` lies between them (t in 0..1).
template <class Entry>
struct AspectBracket {
    const Entry* lower = nullptr;
    const Entry* upper = nullptr;
    float t = 0.0f;
};

template <class Entry>
AspectBracket<Entry> BracketAspect(const std::vector<Entry>& sorted, float value) {
    AspectBracket<Entry> b;
    if (sorted.empty()) return b;
    if (value <= sorted.front().aspect) {
        b.lower = &sorted.front();
        return b;
    }
    if (value >= sorted.back().aspect) {
        b.lower = &sorted.back();
        return b;
    }
    for (const Entry& e : sorted)
        if (e.aspect < value) b.lower = &e;
    for (const Entry& e : sorted)
        if (e.aspect >= value) {
            b.upper = &e;
            break;
        }
    const float span = b.upper->aspect - b.lower->aspect;
    b.t = span != 0.0f ? (value - b.lower->aspect) / span : 0.0f;
    return b;
}

template <class Entry>
void SortByAspect(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.aspect < b.aspect; });
}

}  // namespace VelmoraNet::UserInterface
