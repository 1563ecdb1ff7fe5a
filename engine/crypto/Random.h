#pragma once
// Cryptographic random bytes from the operating system (through OpenSSL).

#include <cstdint>
#include <functional>
#include <span>

#include "engine/crypto/Result.h"

namespace engine::crypto {

/// Fills the buffer with cryptographically strong random bytes. Thread-safe.
Result<void> FillRandom(std::span<std::uint8_t> out);

/// A source of random bytes that a caller can replace (tests inject fixed bytes).
/// It fills the whole buffer or fails.
using RandomSource = std::function<Result<void>(std::span<std::uint8_t>)>;

/// The operating system's source: FillRandom.
RandomSource SystemRandom();

}  // namespace engine::crypto
