/*
 * Turns UTF-16 text into UTF-8 in one left-to-right pass: surrogates are first joined or replaced,
 * then each code point goes to a helper that picks its byte length. Malformed input is replaced
 * rather than refused, so there is no error result.
 */
#include "engine/crypto/detail/Utf.h"

#include <cstdint>

namespace engine::crypto::detail {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xd800 && u <= 0xdbff;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xdc00 && u <= 0xdfff;
}

}  // namespace


std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    // Three bytes per unit is the ceiling: a single unit gives at most three, and a pair gives
    // four for two units, so the buffer need not grow.
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // For D83D DE00: 0x3d << 10 is 0xf400, plus 0x200 and 0x10000 gives 0x1f600, written
            // as F0 9F 98 80.
            AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xd800) << 10) + (char32_t{units[i + 1]} - 0xdc00));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, 0xfffd);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace engine::crypto::detail
