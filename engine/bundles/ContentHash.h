#pragma once
// The content hash of a bundle: SHA-256 of the archive's bytes, as 64 lower-case hexadecimal
// digits. The manifest records it, the cache is keyed by it, and every download is checked
// against it before it is stored.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::bundles {

std::string ContentHash(std::span<const std::uint8_t> bytes);

/// 64 lower-case hexadecimal digits.
bool IsContentHash(std::string_view text);

}  // namespace engine::bundles
