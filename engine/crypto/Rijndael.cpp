#include "engine/crypto/Rijndael.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "engine/crypto/detail/RijndaelTables.h"

namespace engine::crypto {
namespace {

using detail::kTables;
using detail::RotL32;

constexpr std::size_t kMaxColumns = 8;

std::uint32_t Load(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

void Store(std::uint32_t w, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

std::uint8_t Byte(std::uint32_t w, int row) {
    return static_cast<std::uint8_t>(w >> (8 * row));
}

std::uint32_t SubWord(std::uint32_t w) {
    const auto& s = kTables.boxes.forward;
    return detail::PackColumn(s[Byte(w, 0)], s[Byte(w, 1)], s[Byte(w, 2)], s[Byte(w, 3)]);
}

// InvMixColumns of one column: the decrypt table undoes the S-box it folds in.
std::uint32_t InvMixColumn(std::uint32_t w) {
    const auto& s = kTables.boxes.forward;
    const auto& td = kTables.decrypt;
    return td[s[Byte(w, 0)]] ^ RotL32(td[s[Byte(w, 1)]], 8) ^ RotL32(td[s[Byte(w, 2)]], 16) ^
           RotL32(td[s[Byte(w, 3)]], 24);
}

}  // namespace

Result<Rijndael> Rijndael::Create(ByteView key, BlockSize blockSize) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        return Error{"Rijndael key must be 16, 24 or 32 bytes, not " + std::to_string(key.size())};
    }
    Rijndael cipher;
    cipher.m_columns = static_cast<std::uint8_t>(static_cast<std::size_t>(blockSize) / 4);
    // Rows 2 and 3 shift further only for the 256-bit block.
    cipher.m_shifts = cipher.m_columns == 8 ? std::array<std::uint8_t, 4>{0, 1, 3, 4}
                                            : std::array<std::uint8_t, 4>{0, 1, 2, 3};
    cipher.Expand(key);
    return cipher;
}

Rijndael::Rijndael(Rijndael&& other) noexcept {
    *this = std::move(other);
}

// A move copies the schedule and wipes the source, which is left with no block
// size, so a use after the move enciphers nothing (and asserts in debug builds).
Rijndael& Rijndael::operator=(Rijndael&& other) noexcept {
    if (this != &other) {
        m_encryptKeys = other.m_encryptKeys;
        m_decryptKeys = other.m_decryptKeys;
        m_columns = std::exchange(other.m_columns, 0);
        m_rounds = std::exchange(other.m_rounds, 0);
        m_shifts = other.m_shifts;
        other.WipeSchedule();
    }
    return *this;
}

Rijndael::~Rijndael() {
    WipeSchedule();
}

void Rijndael::WipeSchedule() {
    Wipe({reinterpret_cast<std::uint8_t*>(m_encryptKeys.data()), sizeof(m_encryptKeys)});
    Wipe({reinterpret_cast<std::uint8_t*>(m_decryptKeys.data()), sizeof(m_decryptKeys)});
}

void Rijndael::Expand(ByteView key) {
    const std::size_t nk = key.size() / 4;
    const std::size_t nb = m_columns;
    m_rounds = static_cast<std::uint8_t>(std::max(nk, nb) + 6);
    const std::size_t total = nb * (std::size_t{m_rounds} + 1);

    // 1. The cipher key fills the first Nk words; each further word is the word
    //    Nk back XOR the previous one, transformed at every Nk-th position.
    for (std::size_t i = 0; i < nk; ++i) {
        m_encryptKeys[i] = Load(key.data() + 4 * i);
    }
    std::uint8_t roundConstant = 1;
    for (std::size_t i = nk; i < total; ++i) {
        std::uint32_t t = m_encryptKeys[i - 1];
        if (i % nk == 0) {
            t = SubWord(RotL32(t, 24)) ^ roundConstant;  // RotWord moves byte 1 into row 0
            roundConstant = detail::XTime(roundConstant);
        } else if (nk > 6 && i % nk == 4) {
            t = SubWord(t);
        }
        m_encryptKeys[i] = m_encryptKeys[i - nk] ^ t;
    }

    // 2. The equivalent inverse cipher takes the round keys in reverse order, with
    //    InvMixColumns applied to all but the first and the last.
    for (std::size_t round = 0; round <= m_rounds; ++round) {
        for (std::size_t c = 0; c < nb; ++c) {
            const std::uint32_t w = m_encryptKeys[(m_rounds - round) * nb + c];
            const bool outer = round == 0 || round == m_rounds;
            m_decryptKeys[round * nb + c] = outer ? w : InvMixColumn(w);
        }
    }
}

void Rijndael::EncryptBlock(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
    assert(in.size() == BlockBytes() && out.size() == BlockBytes());
    const std::array<std::size_t, 4> from{0, m_shifts[1], m_shifts[2], m_shifts[3]};
    RunRounds(m_encryptKeys.data(), kTables.encrypt, kTables.boxes.forward, from, in, out);
}

void Rijndael::DecryptBlock(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
    assert(in.size() == BlockBytes() && out.size() == BlockBytes());
    // InvShiftRows moves each row back by its shift, that is forward by Nb - shift.
    const std::size_t nb = m_columns;
    const std::array<std::size_t, 4> from{0, nb - m_shifts[1], nb - m_shifts[2], nb - m_shifts[3]};
    RunRounds(m_decryptKeys.data(), kTables.decrypt, kTables.boxes.inverse, from, in, out);
}

// One pass of either cipher direction: the key of round 0, Nr - 1 full rounds by
// table (substitution, row shift and column mix in one look-up per byte), and a
// last round of substitution and row shift only. Row r of output column c comes
// from input column c + from[r].
void Rijndael::RunRounds(const std::uint32_t* keys, const std::array<std::uint32_t, 256>& table,
                         const std::array<std::uint8_t, 256>& box, const std::array<std::size_t, 4>& from,
                         std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
    const std::size_t nb = m_columns;
    std::array<std::uint32_t, kMaxColumns> state{};
    std::array<std::uint32_t, kMaxColumns> next{};
    for (std::size_t c = 0; c < nb; ++c) {
        state[c] = Load(in.data() + 4 * c) ^ keys[c];
    }
    for (std::size_t round = 1; round < m_rounds; ++round) {
        const std::uint32_t* rk = keys + round * nb;
        for (std::size_t c = 0; c < nb; ++c) {
            next[c] = table[Byte(state[c], 0)] ^ RotL32(table[Byte(state[(c + from[1]) % nb], 1)], 8) ^
                      RotL32(table[Byte(state[(c + from[2]) % nb], 2)], 16) ^
                      RotL32(table[Byte(state[(c + from[3]) % nb], 3)], 24) ^ rk[c];
        }
        state = next;
    }
    const std::uint32_t* rk = keys + std::size_t{m_rounds} * nb;
    for (std::size_t c = 0; c < nb; ++c) {
        next[c] = detail::PackColumn(box[Byte(state[c], 0)], box[Byte(state[(c + from[1]) % nb], 1)],
                                     box[Byte(state[(c + from[2]) % nb], 2)],
                                     box[Byte(state[(c + from[3]) % nb], 3)]) ^
                  rk[c];
    }
    for (std::size_t c = 0; c < nb; ++c) {
        Store(next[c], out.data() + 4 * c);
    }
    Wipe({reinterpret_cast<std::uint8_t*>(state.data()), sizeof(state)});
    Wipe({reinterpret_cast<std::uint8_t*>(next.data()), sizeof(next)});
}

}  // namespace engine::crypto
