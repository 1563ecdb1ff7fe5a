/*
 * Builds the output in one raw buffer. Each append asks grow for room, which counts the bytes as
 * used at once, and then fills them in. A pointer from grow lasts only until the next append,
 * because expand moves the data to a new block. When everything is written, take copies the used
 * part out.
 */
#pragma once
// Little-endian appends to the output stream, into a buffer that grows without zero-filling.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::nrbf::detail {

class ByteSink {
public:
    void reserve(std::size_t n) {
        // Here n exceeds the capacity, which is never below the size, so the subtraction cannot
        // wrap.
        if (n > m_capacity) expand(n - m_size);
    }
    void u8(std::uint8_t v) { *grow(1) = v; }
    void i32(std::int32_t v) { bits(static_cast<std::uint32_t>(v), 4); }
    void bits(std::uint64_t v, std::size_t size) {
        std::uint8_t* p = grow(size);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &v, size);
        } else {
            for (std::size_t i = 0; i < size; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    /// 7-bit encoded length, then the UTF-8 bytes.
    void lengthPrefixed(std::string_view text) {
        auto n = static_cast<std::uint32_t>(text.size());
        // Claims the longest possible prefix, five bytes, so that one grow call covers prefix and
        // text; the unused part is given back at the end. A 300-byte text has the prefix AC 02, so
        // used is 2 and the size drops by 3.
        std::uint8_t* p = grow(5 + text.size());
        std::size_t used = 0;
        while (n >= 0x80) {
            p[used++] = static_cast<std::uint8_t>(n | 0x80);
            n >>= 7;
        }
        p[used++] = static_cast<std::uint8_t>(n);
        std::memcpy(p + used, text.data(), text.size());
        m_size -= 5 - used;
    }
    /// One UTF-16 code unit as UTF-8; a lone surrogate becomes U+FFFD, as .NET's encoder does.
    void utf8Char(std::uint16_t unit) {
        const std::uint32_t cp = (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit;
        if (cp < 0x80) {
            u8(static_cast<std::uint8_t>(cp));
        } else if (cp < 0x800) {
            u8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
            u8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        } else {
            u8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
            u8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            u8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        }
    }
    std::vector<std::uint8_t> take() const { return {m_data.get(), m_data.get() + m_size}; }

private:
    std::uint8_t* grow(std::size_t n) {
        if (m_capacity - m_size < n) expand(n);
        std::uint8_t* p = m_data.get() + m_size;
        m_size += n;
        return p;
    }
    void expand(std::size_t n) {
        // Doubling keeps the number of copies low over many small appends; the second term serves
        // the first append, when the capacity is zero, and requests larger than a doubling.
        const std::size_t capacity = std::max(m_capacity * 2, m_size + n + 256);
        std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[capacity]);
        if (m_size != 0) std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

}  // namespace engine::nrbf::detail
