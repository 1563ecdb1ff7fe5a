#pragma once
// Password-based key derivation (PBKDF2, RFC 2898) with HMAC-SHA1: the .NET
// runtime's Rfc2898DeriveBytes with its default hash.

#include <cstddef>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Result.h"

namespace engine::crypto {

/// Derives `length` bytes (at least 1) from the password bytes and the salt with
/// `iterations` rounds (at least 1). The caller wipes the result when done with it.
Result<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::size_t length);

}  // namespace engine::crypto
