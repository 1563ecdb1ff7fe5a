#pragma once
// Enciphers a UTF-8 text with a pass phrase, in the layout that the .NET runtime
// produces with Rfc2898DeriveBytes and RijndaelManaged (256-bit block):
//
//   salt, iv  = 32 random bytes each
//   key       = PBKDF2-HMAC-SHA1(UTF-8 of the pass phrase, salt, 1000 iterations), 32 bytes
//   text      = Base64(salt | iv | Rijndael-CBC-PKCS7(key, iv, UTF-8 plain text)), 256-bit block
//
// The layout has no authentication tag: the padding and UTF-8 checks reject almost
// every wrong pass phrase or damaged text, but cannot prove a text untouched.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/crypto/Random.h"
#include "engine/crypto/Result.h"

namespace engine::crypto {

/// Const methods are thread-safe when the random source is (the system one is).
class PasswordCipher {
public:
    /// Key, salt and initialisation vector size, in bits.
    static constexpr std::size_t kKeyBits = 256;
    static constexpr std::size_t kKeyBytes = kKeyBits / 8;
    static constexpr unsigned kDerivationIterations = 1000;

    /// random supplies salt and initialisation vector (the salt is drawn first).
    explicit PasswordCipher(RandomSource random = SystemRandom());

    /// The Base64 cipher text of plainText, which must be UTF-8. Fails only for a
    /// plain text that is not UTF-8 or when the random source fails.
    /// passPhrase: UTF-8 bytes, used as they are.
    Result<std::string> Encrypt(std::string_view plainText, std::string_view passPhrase) const;
    /// As above with a UTF-16 pass phrase, turned into UTF-8 as the .NET runtime does
    /// (a lone surrogate becomes U+FFFD), so .NET and we derive the same key.
    Result<std::string> Encrypt(std::string_view plainText, std::u16string_view passPhrase) const;

    /// The plain text of a cipher text made by Encrypt (or by the .NET construction).
    /// Fails, returning nothing of the plain text, for text that is not strict Base64,
    /// too short or ragged data, a padding that does not check (wrong pass phrase or
    /// damaged data), and deciphered bytes that are not UTF-8.
    Result<std::string> Decrypt(std::string_view cipherText, std::string_view passPhrase) const;
    Result<std::string> Decrypt(std::string_view cipherText, std::u16string_view passPhrase) const;

private:
    RandomSource m_random;
};

}  // namespace engine::crypto
