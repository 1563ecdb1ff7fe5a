/*
 * Fills a buffer from OpenSSL's random generator, piece by piece, and wraps that function as a
 * replaceable RandomSource.
 */
#include "engine/crypto/Random.h"

#include <algorithm>
#include <climits>
#include <string>

#include <openssl/err.h>
#include <openssl/rand.h>

namespace engine::crypto {

Result<void> FillRandom(std::span<std::uint8_t> out) {
    // RAND_bytes takes an int count, so large buffers go in pieces.
    while (!out.empty()) {
        const std::size_t piece = std::min<std::size_t>(out.size(), INT_MAX);
        // A failure on a later piece leaves the earlier ones filled, so the buffer must not be
        // used after an error.
        if (RAND_bytes(out.data(), static_cast<int>(piece)) != 1) {
            const unsigned long code = ERR_get_error();
            ERR_clear_error();
            return Error{"the system random source failed (OpenSSL error " + std::to_string(code) + ")"};
        }
        out = out.subspan(piece);
    }
    return {};
}

RandomSource SystemRandom() {
    return [](std::span<std::uint8_t> out) { return FillRandom(out); };
}

}  // namespace engine::crypto
