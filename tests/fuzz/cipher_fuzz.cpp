// libFuzzer target for the pass-phrase cipher's readers: any text must decode (Base64) or
// decipher to a value or an Error, never a crash or a sanitizer report. What decodes re-encodes
// to the same text (strict Base64), and a UTF-8 input enciphered with a fixed salt and vector
// deciphers back to itself.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/crypto/Base64.h"
#include "engine/crypto/PasswordCipher.h"

namespace {

constexpr std::u16string_view kPassPhrase = u"fuzz pass phrase \xD800 lone";

// Salt and vector from a counter: the fuzzer must be deterministic.
engine::crypto::Result<void> FixedBytes(std::span<std::uint8_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto decoded = engine::crypto::Base64Decode(text)) {
        if (engine::crypto::Base64Encode(decoded.value()) != text) __builtin_trap();
    }

    static const engine::crypto::PasswordCipher cipher(FixedBytes);
    (void)cipher.Decrypt(text, kPassPhrase);
    // The same bytes as a well-formed Base64 text reach the block cipher and the padding check.
    (void)cipher.Decrypt(engine::crypto::Base64Encode(std::span(data, size)), kPassPhrase);

    if (auto sealed = cipher.Encrypt(text, kPassPhrase)) {
        auto opened = cipher.Decrypt(sealed.value(), kPassPhrase);
        if (!opened || opened.value() != text) __builtin_trap();
    }
    return 0;
}
