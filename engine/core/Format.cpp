/*
 * Turns values into text and fills numbered placeholders with them. The Format template converts
 * its arguments through the ToText overloads and hands the strings to FormatComposite, which scans
 * the format once from left to right. Inserted text is not scanned again, so braces inside an
 * argument are harmless.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string ToText(double d) {
    // printf would write these as "nan" and "inf", so they are handled before it.
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // 15 significant digits hide binary rounding: 0.1 + 0.2 gives "0.3" and 1.0 gives "1". A
    // widened float shows its own error, so 0.1f gives "0.100000001490116".
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

Result<std::string> FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Outside a placeholder a '}' must be doubled. Positions in messages count from 0, so
        // "a}b" fails at 1.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return MakeError("unexpected '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) return MakeError("unclosed '{' at " + std::to_string(i));
        // For "{1,3}" spec is "1,3", end is 1 and digits is "1". Without ',' or ':' end is npos
        // and digits takes the whole spec.
        std::string_view spec = format.substr(i + 1, close - i - 1);
        std::size_t end = spec.find_first_of(",:");
        std::string_view digits = spec.substr(0, end);
        while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
        // The limit of 6 digits and the digits-only test keep stoul from throwing. "{}", "{-1}"
        // and "{ 0}" are rejected, while "{0 }" passes because trailing spaces were cut.
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return MakeError("bad placeholder '{" + std::string(spec) + "}'");
        std::size_t index = std::stoul(std::string(digits));
        if (index >= args.size())
            return MakeError("placeholder {" + std::string(digits) + "} has no argument (" +
                             std::to_string(args.size()) + " given)");
        out += args[index];
        // Jumps to the closing brace; the loop's ++i then steps past it.
        i = close;
    }
    return out;
}

}  // namespace engine
