#pragma once
// The Rijndael block cipher with every block size the .NET runtime's RijndaelManaged
// offers: 128 bits (that is AES), 192 and 256 bits; keys of 128, 192 or 256 bits.
// OpenSSL has no Rijndael with a block larger than AES's, hence our own.
//
// Table-driven: each round costs the same fixed number of table look-ups and
// XORs for a given block and key size. The tables are indexed by secret bytes, so
// this is not hardened against cache-timing attacks by code running on the same
// machine; use OpenSSL's AES where only a 128-bit block is needed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Result.h"

namespace engine::crypto {

/// Block sizes; the value is the size in bytes.
enum class BlockSize : std::uint8_t {
    Bits128 = 16,
    Bits192 = 24,
    Bits256 = 32,
};

/// An expanded Rijndael key for one block size. Move-only; the key schedule is
/// wiped when the object is destroyed or moved from. Const methods are thread-safe.
class Rijndael {
public:
    /// key: 16, 24 or 32 bytes. Fails for any other length.
    static Result<Rijndael> Create(ByteView key, BlockSize blockSize);

    Rijndael(Rijndael&& other) noexcept;
    Rijndael& operator=(Rijndael&& other) noexcept;
    Rijndael(const Rijndael&) = delete;
    Rijndael& operator=(const Rijndael&) = delete;
    ~Rijndael();

    /// Block size in bytes (16, 24 or 32).
    std::size_t BlockBytes() const { return std::size_t{m_columns} * 4; }

    /// Enciphers one block. Both spans hold exactly BlockBytes(); they may be the same memory.
    void EncryptBlock(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const;
    /// Deciphers one block. Both spans hold exactly BlockBytes(); they may be the same memory.
    void DecryptBlock(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const;

private:
    // 8 columns and 14 rounds at most: 8 * 15 round-key words.
    static constexpr std::size_t kMaxScheduleWords = 120;

    Rijndael() = default;
    void Expand(ByteView key);
    void WipeSchedule();
    void RunRounds(const std::uint32_t* keys, const std::array<std::uint32_t, 256>& table,
                   const std::array<std::uint8_t, 256>& box, const std::array<std::size_t, 4>& from,
                   std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const;

    std::array<std::uint32_t, kMaxScheduleWords> m_encryptKeys{};
    std::array<std::uint32_t, kMaxScheduleWords> m_decryptKeys{};  // equivalent inverse cipher
    std::uint8_t m_columns = 0;                                    // Nb: 4, 6 or 8
    std::uint8_t m_rounds = 0;                                     // Nr: 10 to 14
    std::array<std::uint8_t, 4> m_shifts{};                        // ShiftRows offset of each row
};

}  // namespace engine::crypto
