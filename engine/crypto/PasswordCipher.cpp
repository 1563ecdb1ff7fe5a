/*
 * Turns a text and a pass phrase into one Base64 message and back. Both directions derive the key
 * in CipherFor from the pass phrase and the salt at the front of the message, so Decrypt needs
 * only the message and the same pass phrase. The UTF-16 overloads convert the pass phrase and hand
 * over to the UTF-8 ones. The derived key, the converted pass phrase and the deciphered bytes sit
 * in buffers that a WipeOnExit clears.
 */
#include "engine/crypto/PasswordCipher.h"

#include <utility>

#include "engine/core/Utf8.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Cbc.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/Rijndael.h"
#include "engine/crypto/detail/Utf.h"

namespace engine::crypto {
namespace {

constexpr std::size_t kHeaderBytes = 2 * PasswordCipher::kKeyBytes;  // salt and initialisation vector

// Wipes a buffer of secrets when it goes out of scope, on every return path.
class WipeOnExit {
public:
    // Keeps a view, not a copy: the buffer must be declared before this object, so that it is
    // destroyed after it, and must not be resized or moved meanwhile.
    explicit WipeOnExit(std::span<std::uint8_t> bytes) : m_bytes(bytes) {}
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;
    ~WipeOnExit() { Wipe(m_bytes); }

private:
    std::span<std::uint8_t> m_bytes;
};

std::span<std::uint8_t> Writable(std::string& text) {
    return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

Result<Rijndael> CipherFor(std::string_view passPhrase, ByteView salt) {
    auto key = Pbkdf2HmacSha1(AsBytes(passPhrase), salt, PasswordCipher::kDerivationIterations,
                              PasswordCipher::kKeyBytes);
    if (!key) {
        return Error{key.error()};
    }
    // The returned cipher is built before this destructor runs, so Create still reads the intact
    // key.
    const WipeOnExit wipeKey(key.value());
    return Rijndael::Create(key.value(), BlockSize::Bits256);
}

}  // namespace

PasswordCipher::PasswordCipher(RandomSource random) : m_random(std::move(random)) {}

Result<std::string> PasswordCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) const {
    // Decrypt rejects results that are not UTF-8, so such a text is refused here rather than made
    // into a message that cannot be read back.
    if (!IsValidUtf8(plainText)) {
        return Error{"cannot encipher: the plain text is not UTF-8"};
    }
    Bytes message(kHeaderBytes);
    // Both spans point into message, so the random bytes land directly in the header. The insert
    // below may reallocate and leave the spans dangling; do not use them after it.
    const std::span<std::uint8_t> salt(message.data(), kKeyBytes);
    const std::span<std::uint8_t> iv(message.data() + kKeyBytes, kKeyBytes);
    for (const auto part : {salt, iv}) {
        if (auto filled = m_random(part); !filled) {
            return Error{"cannot encipher: " + filled.error()};
        }
    }
    auto cipher = CipherFor(passPhrase, salt);
    if (!cipher) {
        return Error{"cannot encipher: " + cipher.error()};
    }
    auto body = CbcEncrypt(cipher.value(), iv, AsBytes(plainText));
    if (!body) {
        return Error{"cannot encipher: " + body.error()};
    }
    // A 5-byte text pads to one 32-byte block, which makes 64 + 32 = 96 bytes before Base64.
    message.insert(message.end(), body.value().begin(), body.value().end());
    return Base64Encode(message);
}

Result<std::string> PasswordCipher::Encrypt(std::string_view plainText,
                                            std::u16string_view passPhrase) const {
    std::string utf8 = detail::Utf16ToUtf8(passPhrase);
    const WipeOnExit wipe(Writable(utf8));
    return Encrypt(plainText, utf8);
}

Result<std::string> PasswordCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) const {
    auto message = Base64Decode(cipherText);
    if (!message) {
        return Error{"cannot decipher: " + message.error()};
    }
    const ByteView bytes = message.value();
    // Exactly 64 bytes pass this test with an empty body, which CbcDecrypt then refuses.
    if (bytes.size() < kHeaderBytes) {
        return Error{"cannot decipher: " + std::to_string(bytes.size()) +
                     " bytes are too few for the 64 bytes of salt and initialisation vector"};
    }
    auto cipher = CipherFor(passPhrase, bytes.first(kKeyBytes));
    if (!cipher) {
        return Error{"cannot decipher: " + cipher.error()};
    }
    auto plain = CbcDecrypt(cipher.value(), bytes.subspan(kKeyBytes, kKeyBytes), bytes.subspan(kHeaderBytes));
    if (!plain) {
        return Error{"cannot decipher: " + plain.error()};
    }
    const WipeOnExit wipePlain(plain.value());
    std::string text(plain.value().begin(), plain.value().end());
    if (!IsValidUtf8(text)) {
        // This is a second copy of the deciphered bytes, which the guard on plain does not cover.
        Wipe(Writable(text));
        return Error{
            "cannot decipher: the result is not UTF-8 text (wrong pass phrase or damaged cipher text)"};
    }
    return text;
}

Result<std::string> PasswordCipher::Decrypt(std::string_view cipherText,
                                            std::u16string_view passPhrase) const {
    std::string utf8 = detail::Utf16ToUtf8(passPhrase);
    const WipeOnExit wipe(Writable(utf8));
    return Decrypt(cipherText, utf8);
}

}  // namespace engine::crypto
