#pragma once
// Reading X.509 certificates for key pinning (the bytes a CertificateCheck receives).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine::net {

/// The public key of a DER-encoded certificate: the contents of its subjectPublicKey bit string
/// (for RSA the DER of the key's modulus and exponent), without the algorithm header.
Result<std::vector<std::uint8_t>> CertificatePublicKey(std::span<const std::uint8_t> der);

/// The same key as text: two upper-case hexadecimal digits a byte, no separators.
Result<std::string> CertificatePublicKeyHex(std::span<const std::uint8_t> der);

}  // namespace engine::net
