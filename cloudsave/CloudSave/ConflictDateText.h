#pragma once
// The save-conflict dialog's dates: a save's ticks (100 ns since 0001-01-01, the wall-clock time
// of the save) in the culture of the game's language code, with the full date style and the
// medium time style. The ticks are read as wall-clock time and formatted in UTC, so the text
// does not depend on the machine's time zone.

#include <cstdint>
#include <string>

namespace Qor::Drox::CloudSave {

/// The ICU culture of a game language code: "cz" (the game's code for Czech) is "cs".
std::string CultureForLanguageCode(const std::string& languageCode);

/// The ticks as text in that culture; the ticks as a number when the culture cannot format them.
std::string FormatSaveTicks(std::int64_t ticks, const std::string& culture);

}  // namespace Qor::Drox::CloudSave
