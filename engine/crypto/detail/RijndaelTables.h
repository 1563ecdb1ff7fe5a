#pragma once
// The Rijndael substitution boxes and round tables, computed at compile time from
// the field arithmetic rather than pasted as hex, so there is nothing to mistype.
//
// Words pack a state column little-endian: row 0 is the low byte. A round table
// entry is the column that one substituted byte contributes after (Inv)MixColumns
// when it sits in row 0; the entry for row r is that word rotated left by 8*r bits.

#include <array>
#include <cstdint>

namespace engine::crypto::detail {

constexpr std::uint8_t XTime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1b : 0x00));
}

/// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t GfMul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if ((b & 1) != 0) {
            product ^= a;
        }
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t RotL8(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

constexpr std::uint32_t RotL32(std::uint32_t x, int n) {
    return n == 0 ? x : (x << n) | (x >> (32 - n));
}

struct SBoxes {
    std::array<std::uint8_t, 256> forward{};
    std::array<std::uint8_t, 256> inverse{};
};

// Walks the multiplicative group with generator 3 (p) while q walks it with the
// inverse generator, so q is always 1/p; the affine map of 1/p is S[p].
constexpr SBoxes MakeSBoxes() {
    SBoxes boxes;
    std::uint8_t p = 1;
    std::uint8_t q = 1;
    do {
        p = static_cast<std::uint8_t>(p ^ XTime(p));
        q ^= static_cast<std::uint8_t>(q << 1);
        q ^= static_cast<std::uint8_t>(q << 2);
        q ^= static_cast<std::uint8_t>(q << 4);
        if ((q & 0x80) != 0) {
            q ^= 0x09;
        }
        const std::uint8_t s = q ^ RotL8(q, 1) ^ RotL8(q, 2) ^ RotL8(q, 3) ^ RotL8(q, 4) ^ 0x63;
        boxes.forward[p] = s;
    } while (p != 1);
    boxes.forward[0] = 0x63;  // zero has no inverse; the affine map of 0
    for (int x = 0; x < 256; ++x) {
        boxes.inverse[boxes.forward[x]] = static_cast<std::uint8_t>(x);
    }
    return boxes;
}

constexpr std::uint32_t PackColumn(std::uint8_t r0, std::uint8_t r1, std::uint8_t r2, std::uint8_t r3) {
    return std::uint32_t{r0} | (std::uint32_t{r1} << 8) | (std::uint32_t{r2} << 16) |
           (std::uint32_t{r3} << 24);
}

struct RoundTables {
    SBoxes boxes;
    std::array<std::uint32_t, 256> encrypt{};  // MixColumns of (S[x], 0, 0, 0)
    std::array<std::uint32_t, 256> decrypt{};  // InvMixColumns of (Si[x], 0, 0, 0)
};

constexpr RoundTables MakeRoundTables() {
    RoundTables tables;
    tables.boxes = MakeSBoxes();
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = tables.boxes.forward[x];
        tables.encrypt[x] = PackColumn(GfMul(s, 2), s, s, GfMul(s, 3));
        const std::uint8_t si = tables.boxes.inverse[x];
        tables.decrypt[x] = PackColumn(GfMul(si, 14), GfMul(si, 9), GfMul(si, 13), GfMul(si, 11));
    }
    return tables;
}

inline constexpr RoundTables kTables = MakeRoundTables();

// Spot checks against the published S-box.
static_assert(kTables.boxes.forward[0x00] == 0x63 && kTables.boxes.forward[0x01] == 0x7c);
static_assert(kTables.boxes.forward[0x53] == 0xed && kTables.boxes.forward[0xff] == 0x16);
static_assert(kTables.boxes.inverse[0x63] == 0x00 && kTables.boxes.inverse[0x16] == 0xff);

}  // namespace engine::crypto::detail
