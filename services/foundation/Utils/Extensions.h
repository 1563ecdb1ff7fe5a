#pragma once
// Small conversions of the services library: colours to hexadecimal text, Unix time stamps to local
// time, the screen diagonal in inches, and readable English durations.

#include <chrono>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Color32.h"

namespace VelmoraNet::Utils::Extensions {

class ColorExtension {
public:
    /// Red, green, blue (and alpha) as two upper-case hexadecimal digits each, no prefix: FF8000.
    static std::string ToHex(const engine::Color32& colour, bool includeAlpha);
    /// Each channel clamped to 0..1, times 255, rounded to the nearest integer (ties to even).
    static std::string ToHex(const engine::Color& colour, bool includeAlpha);
};

class DateTimeExtension {
public:
    /// 1970-01-01 00:00:00 UTC plus `unixTimeStampMs` milliseconds (rounded to the nearest whole
    /// millisecond), as the device's local time. The stamp counts milliseconds, not seconds.
    static std::chrono::local_time<std::chrono::milliseconds> UnixTimeStampToDateTime(double unixTimeStampMs);
};

class ScreenExtension {
public:
    /// The diagonal of the current screen (engine::Screen) in inches.
    static float DiagonalLengthInch();
    /// The diagonal in inches of a screen of `width` × `height` pixels at `dpi` dots per inch; a
    /// density below 25 or above 1000 (also 0, "unknown") counts as 150.
    static float DiagonalLengthInch(int width, int height, float dpi);
};

class TimeSpanExtension {
public:
    /// The weeks, days, hours, minutes and seconds of a duration, largest first, joined by ", "
    /// ("2 weeks, 2 days, 3 hours, 20 seconds"); units that are zero and any remainder below one
    /// second are left out, so a span below one second (or negative) gives the empty text.
    static std::string ToStringExtended(std::chrono::duration<double> span);
};

}  // namespace VelmoraNet::Utils::Extensions
