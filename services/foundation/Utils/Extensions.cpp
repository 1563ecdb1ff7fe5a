#include "services/foundation/Utils/Extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/render/Screen.h"

namespace VelmoraNet::Utils::Extensions {
namespace {

void AppendHexByte(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

unsigned ToByte(float channel) {
    const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
    // lrint follows the rounding mode, which is to-nearest-even unless someone changed it.
    return static_cast<unsigned>(std::lrint(scaled));
}

}  // namespace

std::string ColorExtension::ToHex(const engine::Color32& colour, bool includeAlpha) {
    std::string out;
    out.reserve(8);
    AppendHexByte(out, colour.r);
    AppendHexByte(out, colour.g);
    AppendHexByte(out, colour.b);
    if (includeAlpha) AppendHexByte(out, colour.a);
    return out;
}

std::string ColorExtension::ToHex(const engine::Color& colour, bool includeAlpha) {
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(ToByte(channel)); };
    return ToHex(engine::Color32{byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)},
                 includeAlpha);
}

std::chrono::local_time<std::chrono::milliseconds> DateTimeExtension::UnixTimeStampToDateTime(
    double unixTimeStampMs) {
    using namespace std::chrono;
    const milliseconds ms(static_cast<std::int64_t>(std::llround(unixTimeStampMs)));
    const sys_time<milliseconds> utc(ms);
    // The zone offset of that instant, from the C library (the calendar's time zones need newer
    // standard libraries than ours).
    const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(utc));
    std::tm local{};
    localtime_r(&t, &local);
    return local_time<milliseconds>(ms + seconds(local.tm_gmtoff));
}

float ScreenExtension::DiagonalLengthInch() {
    return DiagonalLengthInch(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

float ScreenExtension::DiagonalLengthInch(int width, int height, float dpi) {
    if (dpi < 25.0f || dpi > 1000.0f) dpi = 150.0f;
    // In 64 bits: the squares of large sizes overflow a 32-bit integer.
    const std::int64_t w = width, h = height;
    const std::int64_t squares = w * w + h * h;
    return static_cast<float>(std::sqrt(static_cast<double>(squares))) / dpi;
}

std::string TimeSpanExtension::ToStringExtended(std::chrono::duration<double> span) {
    using namespace std::chrono;
    std::int64_t ms = std::llround(span.count() * 1000.0);
    if (ms < 1000) return {};
    constexpr std::int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour,
                           kWeek = 7 * kDay;
    std::vector<std::string> units;
    // The plural "s" follows the remaining total of the unit (fractions included), so 1.5 days
    // read "1 day"; weeks go by the whole days (14 or more).
    if (ms >= kWeek) {
        const std::int64_t days = ms / kDay;
        const std::int64_t weeks = days / 7;
        units.push_back(std::to_string(weeks) + " week" + (days >= 14 ? "s" : ""));
        ms -= weeks * kWeek;
    }
    struct Unit {
        std::int64_t length;
        const char* name;
    };
    for (const Unit& u :
         {Unit{kDay, " day"}, Unit{kHour, " hour"}, Unit{kMinute, " minute"}, Unit{kSecond, " second"}}) {
        if (ms < u.length) continue;
        const std::int64_t whole = ms / u.length;
        units.push_back(std::to_string(whole) + u.name + (ms >= 2 * u.length ? "s" : ""));
        ms -= whole * u.length;
    }
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0) out += ", ";
        out += units[i];
    }
    return out;
}

}  // namespace VelmoraNet::Utils::Extensions
