#pragma once
// Byte helpers shared by the crypto tests.

#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Random.h"

namespace engine::crypto::testing {

inline Bytes FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        throw std::invalid_argument("odd hex length");
    }
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

/// Reproducible pseudo-random bytes for test data (not for keys of real use).
inline Bytes PseudoRandom(std::mt19937& generator, std::size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(generator));
    }
    return bytes;
}

/// A random source that hands out 1, 2, 3, ... (wrapping), so salts and vectors are known.
inline RandomSource CountingRandom() {
    return [next = std::uint8_t{1}](std::span<std::uint8_t> out) mutable -> Result<void> {
        for (auto& b : out) {
            b = next++;
        }
        return {};
    };
}

}  // namespace engine::crypto::testing
