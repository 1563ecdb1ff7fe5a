#pragma once
// The text rules of the content lookups: names compared ignoring case (Unicode case folding,
// the same in every language), names upper-cased and sorted by the rules of the interface's
// current language. Main thread only (the collator is cached per language).

#include <string>
#include <string_view>

namespace TextRules {

/// `a` and `b` are equal once both are case-folded.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
/// `text` in upper case by the rules of the interface's current language.
std::string ToUpper(std::string_view text);
/// <0, 0 or >0 as `a` sorts before, with or after `b` in the current interface language.
int CompareLocalized(std::string_view a, std::string_view b);

}  // namespace TextRules
