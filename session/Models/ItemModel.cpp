#include "session/Models/ItemModel.h"

namespace {
/// The names of the set bits, joined by " | "; "None" for no bit.
std::string TraitNames(ItemTraits traits) {
    if (traits == ItemTraits::None) return "None";
    std::string out;
    for (const auto& entry : kItemTraitsNames) {
        if (entry.value == ItemTraits::None || !HasAllTraitBits(traits, entry.value)) continue;
        if (!out.empty()) out += " | ";
        out += entry.name;
    }
    return out;
}
}  // namespace

std::string InitialItemRandom::ToString() const {
    return "Filter: " + engine::assets::EnumName(Filter) + ", Include: " + TraitNames(IncludeTraits) +
           ", Exclude: " + TraitNames(ExcludeTraits);
}
