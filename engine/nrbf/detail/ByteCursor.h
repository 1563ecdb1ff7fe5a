#pragma once
// Bounds-checked little-endian reads over the stream. Every read either succeeds or leaves an
// Error naming the offset; nothing is read twice.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/nrbf/Result.h"

namespace engine::nrbf::detail {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t offset() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    std::size_t size() const { return m_bytes.size(); }

    bool u8(std::uint8_t& out) {
        if (!need(1)) return false;
        out = m_bytes[m_pos++];
        return true;
    }
    bool i32(std::int32_t& out) {
        std::uint64_t v = 0;
        if (!bits(4, v)) return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    /// `size` (1, 2, 4 or 8) bytes, little-endian, zero-extended.
    bool bits(std::size_t size, std::uint64_t& out) {
        if (!need(size)) return false;
        std::uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, m_bytes.data() + m_pos, size);
        } else {
            for (std::size_t i = 0; i < size; ++i) v |= std::uint64_t{m_bytes[m_pos + i]} << (8 * i);
        }
        m_pos += size;
        out = v;
        return true;
    }
    /// A length-prefixed UTF-8 string: 7-bit encoded length (at most 5 bytes, at most
    /// INT32_MAX, never more than the bytes left) followed by valid UTF-8. The view points into
    /// the stream.
    bool lengthPrefixed(std::string_view& out);
    bool lengthPrefixed(std::string& out) {
        std::string_view v;
        if (!lengthPrefixed(v)) return false;
        out.assign(v);
        return true;
    }
    /// One UTF-8 encoded UTF-16 code unit (a Char primitive): U+0000 to U+FFFF, no surrogates.
    bool utf8Char(std::uint16_t& out);

    /// Records an error at `offset` (the first error wins) and returns false.
    bool fail(std::string message, std::size_t offset);
    bool failHere(std::string message) { return fail(std::move(message), m_pos); }
    const std::optional<Error>& error() const { return m_error; }

private:
    bool need(std::size_t n) {
        if (m_error) return false;
        if (remaining() < n) return fail("stream ends inside a record", m_bytes.size());
        return true;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::optional<Error> m_error;
};

}  // namespace engine::nrbf::detail
