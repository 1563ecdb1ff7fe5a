/*
 * Decodes the stream's two variable-length items, strings and single characters, on top of the
 * header's bounds-checked reads. Both remember where they started, so a malformed item is reported
 * at its first byte and not at the byte reached. The position moves past the text only once it has
 * proved valid UTF-8.
 */
#include "engine/nrbf/detail/ByteCursor.h"

#include <cstring>

#include "engine/core/Utf8.h"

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
        // The fifth byte may supply only bits 28 to 30; a larger one would overflow Int32 or ask
        // for a sixth byte, so this also bounds the loop.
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
    if (!IsValidUtf8(text)) return fail("string is not valid UTF-8", start);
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
    if (!IsValidUtf8(seq)) return fail("Char is not valid UTF-8", start);
    std::uint32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : (lead & 0x0Fu);
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    for (std::size_t i = 0; i < extra; ++i) cp = (cp << 6) | (m_bytes[m_pos + i] & 0x3Fu);
    m_pos += extra;
    out = static_cast<std::uint16_t>(cp);
    return true;
}

}  // namespace engine::nrbf::detail
