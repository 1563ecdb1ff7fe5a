/*
 * Converts between UTF-8 bytes and code points with ICU's macros, so malformed input never stops a
 * caller.
 */
#include "engine/ui/text/Utf8.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace engine::ui {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const int32_t n = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c = 0;
        // The macro itself moves `i` by at least one byte, even over a malformed sequence, so the
        // loop ends.
        U8_NEXT(s, i, n, c);
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return out;
}

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    auto at = static_cast<int32_t>(i);
    UChar32 c = 0;
    // The macro reads a byte before it checks the length, so `i` must be below the text's size.
    U8_NEXT(s, at, static_cast<int32_t>(text.size()), c);
    i = static_cast<std::size_t>(at);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

void AppendUtf8(std::string& out, char32_t c) {
    std::uint8_t buf[4];
    int32_t len = 0;
    UBool error = false;
    U8_APPEND(buf, len, 4, static_cast<UChar32>(c), error);
    // A surrogate or a value above U+10FFFF sets `error`, and `out` stays as it was.
    if (!error) out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(len));
}

std::size_t CodePointCount(std::string_view text) {
    // Counts the bytes that are not continuation bytes (10xxxxxx): C3 A9 is one code point.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace engine::ui
