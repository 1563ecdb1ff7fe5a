#include "engine/nrbf/detail/ByteCursor.h"

#include <cstring>

namespace engine::nrbf::detail {

bool ByteCursor::fail(std::string message, std::size_t offset) {
    if (!m_error) m_error = Error{std::move(message), offset};
    return false;
}

bool ByteCursor::lengthPrefixed(std::string_view& out) {
    const std::size_t start = m_pos;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t b = 0;
        if (!u8(b)) return false;
        if (i == 4 && b > 0x07) return fail("string length is not a valid 7-bit encoded Int32", start);
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    if (length > remaining()) {
        return fail("string length " + std::to_string(length) + " exceeds the " +
                        std::to_string(remaining()) + " bytes left",
                    start);
    }
    std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
    if (!isValidUtf8(text)) return fail("string is not valid UTF-8", start);
    out = text;
    m_pos += length;
    return true;
}

bool ByteCursor::utf8Char(std::uint16_t& out) {
    const std::size_t start = m_pos;
    std::uint8_t lead = 0;
    if (!u8(lead)) return false;
    std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
    if (extra == 3) return fail("Char is not one UTF-8 encoded UTF-16 code unit", start);
    if (!need(extra)) return false;
    std::string_view seq(reinterpret_cast<const char*>(m_bytes.data() + start), extra + 1);
    if (!isValidUtf8(seq)) return fail("Char is not valid UTF-8", start);
    std::uint32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : (lead & 0x0Fu);
    for (std::size_t i = 0; i < extra; ++i) cp = (cp << 6) | (m_bytes[m_pos + i] & 0x3Fu);
    m_pos += extra;
    out = static_cast<std::uint16_t>(cp);
    return true;
}

bool isValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        while (i + 8 <= n) {  // skip ASCII eight bytes at a time
            std::uint64_t word = 0;
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t cp = 0, min = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1Fu;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0Fu;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07u;
            min = 0x10000;
        } else
            return false;
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace engine::nrbf::detail
