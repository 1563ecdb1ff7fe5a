#pragma once
// Keeps a text (the refresh token) under a pass phrase: Base64 of a 32-byte salt, a 32-byte
// initialisation vector and the Rijndael (256-bit block and key) CBC PKCS7 cipher text of the
// UTF-8 plain text, keyed by PBKDF2-HMAC-SHA1 (1000 iterations) of the UTF-8 pass phrase — the
// layout the .NET runtime's RijndaelManaged and Rfc2898DeriveBytes make. The pass phrase is UTF-16
// (the device pass phrase can hold any code unit); a unit that is half of no surrogate pair counts
// as U+FFFD, as in .NET.

#include <string>
#include <string_view>

#include "engine/crypto/PasswordCipher.h"
#include "engine/crypto/Result.h"

namespace VelmoraNet::Utils {

class StringCipher {
public:
    static constexpr int Keysize = 256;  ///< bits: key, salt and initialisation vector
    static constexpr int DerivationIterations = 1000;

    /// The Base64 cipher text; fails only for a plain text that is not UTF-8 or when the
    /// system's random source fails. Thread-safe.
    static engine::crypto::Result<std::string> Encrypt(std::string_view plainText, std::u16string_view passPhrase);
    /// The plain text, or an error (never part of the text) for text that is not Base64, fewer
    /// than 64 bytes, ragged data, a wrong pass phrase or damaged data. Thread-safe.
    static engine::crypto::Result<std::string> Decrypt(std::string_view cipherText, std::u16string_view passPhrase);

private:
    static_assert(Keysize == static_cast<int>(engine::crypto::PasswordCipher::kKeyBits));
    static_assert(DerivationIterations == static_cast<int>(engine::crypto::PasswordCipher::kDerivationIterations));
};

}  // namespace VelmoraNet::Utils
