#pragma once
// Byte buffers shared by the crypto module.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// The bytes of a text, without a copy. The view lives as long as the text.
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Overwrites memory that held secrets in a way the optimiser cannot drop.
void Wipe(std::span<std::uint8_t> bytes);

}  // namespace engine::crypto
