/*
 * Computes a bundle's content hash and checks whether a text has the form of one, so that hashes
 * can be compared as plain strings.
 */
#include "engine/bundles/ContentHash.h"

#include <algorithm>

#include "engine/crypto/Digest.h"

namespace engine::bundles {

std::string ContentHash(std::span<const std::uint8_t> bytes) {
    auto digest = crypto::Sha256(bytes);
    // A failed digest yields an empty string, which cannot equal a hash that passed IsContentHash.
    return digest ? crypto::ToHex(digest.value()) : std::string();
}

bool IsContentHash(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace engine::bundles
