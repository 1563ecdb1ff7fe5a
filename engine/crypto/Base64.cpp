#include "engine/crypto/Base64.h"

#include <algorithm>
#include <climits>

#include <openssl/evp.h>

namespace engine::crypto {
namespace {

// EVP_EncodeBlock and EVP_DecodeBlock take int lengths; whole groups of 3 input
// bytes (4 symbols) keep the pieces joinable.
constexpr std::size_t kEncodePiece = std::size_t{3} << 20;
constexpr std::size_t kDecodePiece = std::size_t{4} << 20;

int SymbolValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

Error Fault(std::string_view what, std::size_t position) {
    return Error{"invalid Base64: " + std::string(what) + " at position " + std::to_string(position)};
}

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // EVP_EncodeBlock adds a NUL
    std::size_t written = 0;
    while (!bytes.empty()) {
        const std::size_t piece = std::min(bytes.size(), kEncodePiece);
        written += static_cast<std::size_t>(EVP_EncodeBlock(
            reinterpret_cast<unsigned char*>(text.data() + written), bytes.data(), static_cast<int>(piece)));
        bytes = bytes.subspan(piece);
    }
    text.resize(written);
    return text;
}

Result<Bytes> Base64Decode(std::string_view text) {
    // 1. Check the whole text first; EVP_DecodeBlock alone would skip white space
    //    and take padding as data.
    if (text.size() % 4 != 0) {
        return Error{"invalid Base64: length " + std::to_string(text.size()) + " is not a multiple of 4"};
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const std::size_t symbols = text.size() - padding;
    for (std::size_t i = 0; i < symbols; ++i) {
        if (SymbolValue(text[i]) < 0) {
            return Fault(text[i] == '=' ? "padding before the end" : "character outside the alphabet", i);
        }
    }
    if (padding > 0) {
        // The last symbol before "=" may only carry the bits of the final byte(s).
        const int last = SymbolValue(text[symbols - 1]);
        const int unusedMask = padding == 2 ? 0x0f : 0x03;
        if ((last & unusedMask) != 0) {
            return Fault("non-zero unused bits", symbols - 1);
        }
    }

    // 2. Decode; the output of each piece is 3 bytes a group, less the padding at the end.
    Bytes out(text.size() / 4 * 3);
    std::size_t written = 0;
    while (!text.empty()) {
        const std::size_t piece = std::min(text.size(), kDecodePiece);
        const int n =
            EVP_DecodeBlock(out.data() + written, reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(piece));
        if (n < 0) {
            return Error{"invalid Base64: rejected by the decoder"};
        }
        written += static_cast<std::size_t>(n);
        text.remove_prefix(piece);
    }
    out.resize(written - padding);
    return out;
}

}  // namespace engine::crypto
