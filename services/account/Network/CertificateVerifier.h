#pragma once
// The key pinning check of every token and REST request: the server certificate's public key, as
// upper-case hexadecimal text, must equal a pin, or a pin longer than 10 characters without its
// first 11. An empty key text never matches.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VelmoraNet::Network {

class CertificateVerifier {
public:
    explicit CertificateVerifier(std::vector<std::string> publicKeys) : _publicKeys(std::move(publicKeys)) {}

    /// Decides whether the connection may go on; the result is also kept in `isValid`.
    bool ValidateCertificate(std::span<const std::uint8_t> certificate);

    /// Whether `keyText` matches one of `pins`.
    static bool Matches(const std::vector<std::string>& pins, std::string_view keyText);

    bool isValid = false;

private:
    std::vector<std::string> _publicKeys;
};

}  // namespace VelmoraNet::Network
