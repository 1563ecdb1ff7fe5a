#pragma once
// Standard Base64 (RFC 4648 section 4: A-Z a-z 0-9 + /, "=" padding).

#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Result.h"

namespace engine::crypto {

/// Base64 with padding, no line breaks.
std::string Base64Encode(ByteView bytes);

/// Strict decoding of what Base64Encode writes: the length is a multiple of 4, only
/// the alphabet and up to two trailing "=" appear (no white space, no line breaks),
/// and the unused low bits of the last symbol are zero, so each byte string has
/// exactly one accepted text. Anything else fails with the position of the fault.
Result<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
