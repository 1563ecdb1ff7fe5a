#pragma once
// Self-signed certificates for servers on loopback: the web-request tests' servers and the local
// account-service stand-in make theirs at start, so no key is ever kept in the repository.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vor::tools {

/// A certificate and its private key as PEM files, and the certificate's DER bytes.
struct MadeCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;  ///< readable by the owner only
    std::vector<std::uint8_t> der;
};

/// Makes a P-256 key and a self-signed certificate (a CA, valid from an hour ago for a day) for
/// `altNames` (such as "DNS:localhost,IP:127.0.0.1"), written as `<stem>.crt` and `<stem>.key` in
/// `dir`. Throws std::runtime_error when OpenSSL or the files fail.
MadeCertificate MakeSelfSignedCertificate(const std::filesystem::path& dir, const std::string& stem,
                                          const std::string& altNames);

}  // namespace vor::tools
