/*
 * Turns a save's ticks into a dialog date through ICU: the language code is mapped to a culture,
 * then the ticks are shifted to ICU's epoch and formatted.
 */
#include "cloudsave/CloudSave/ConflictDateText.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace Qor::Drox::CloudSave {

namespace {

// Ticks of 1970-01-01, the start of ICU's dates.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
constexpr std::int64_t kTicksPerMillisecond = 10000;

}  // namespace

std::string CultureForLanguageCode(const std::string& languageCode) {
    return languageCode == "cz" ? "cs" : languageCode;
}

std::string FormatSaveTicks(std::int64_t ticks, const std::string& culture) {
    const icu::Locale locale(culture.c_str());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kFull, icu::DateFormat::kMedium, locale));
    if (!format) return std::to_string(ticks);
    // The format takes ownership of the zone, so it is not deleted here.
    format->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
    // ICU counts milliseconds since 1970 as a double. The division drops the rest: 10,000,000
    // ticks past the epoch give 1000.
    const double millis = static_cast<double>((ticks - kUnixEpochTicks) / kTicksPerMillisecond);
    icu::UnicodeString text;
    format->format(millis, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace Qor::Drox::CloudSave
