/*
 * Converts between UTC text and clock time points, with no locale or time zone involved. Parsing
 * checks the layout by fixed positions, then the clock ranges, then the calendar, and builds the
 * time point last. Formatting runs the other way, and the short form is cut from the full one.
 * Fractions are accepted but dropped, so a round trip keeps whole seconds.
 */
#include "services/account/Network/RestApi/DateText.h"

#include <cstdio>

namespace VelmoraNet::Network::RestApi {
namespace {

constexpr int kFirstYear = 1700, kLastYear = 2200;

// The bounds test comes before any read, so a caller may pass an offset past the end. Signs and
// spaces are refused, and `out` may hold a partial number after a failure.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    // The size test has to stand before s[4] and s[7] are read.
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d))
        return std::nullopt;
    std::size_t at = 10;
    if (at < s.size()) {
        // For "2024-03-05T07:08:09.5Z" the hour is at 11, the colons at 13 and 16, the seconds at
        // 17, and `at` moves on to 19.
        if ((s[at] != ' ' && s[at] != 'T') || !Digits(s, at + 1, 2, h) || s.size() < at + 9 ||
            s[at + 3] != ':' || !Digits(s, at + 4, 2, mi) || s[at + 6] != ':' || !Digits(s, at + 7, 2, se))
            return std::nullopt;
        at += 9;
        if (at < s.size() && s[at] == '.') {
            ++at;
            const std::size_t start = at;
            while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
            if (at == start) return std::nullopt;
        }
        if (at < s.size() && s[at] == 'Z') ++at;
        // Leftover text fails the parse, so an offset such as "+02:00" is refused rather than
        // ignored.
        if (at != s.size()) return std::nullopt;
    }
    if (h > 23 || mi > 59 || se > 59) return std::nullopt;
    // The clock counts nanoseconds in 64 bits: years far from now do not fit and read as no date.
    if (y < kFirstYear || y > kLastYear) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days(ymd) + std::chrono::hours(h) + std::chrono::minutes(mi) +
           std::chrono::seconds(se);
}

std::string FormatDateTime(DateTime t) {
    // Rounding down, not toward zero, keeps times before 1970 right: one second before the epoch
    // is day -1 plus 86399 seconds.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss hms(std::chrono::floor<std::chrono::seconds>(t - day));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::string FormatDate(DateTime t) {
    return FormatDateTime(t).substr(0, 10);
}

}  // namespace VelmoraNet::Network::RestApi
