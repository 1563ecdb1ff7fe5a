#pragma once
// The certificate check inside the TLS handshake: libcurl hands us each connection's OpenSSL
// context, and our verify callback runs the caller's check on the server certificate after
// OpenSSL's own chain check. Host-name verification (libcurl's, after the handshake) is untouched.

#include <string>

#include "engine/net/WebRequest.h"

namespace engine::net::detail {

struct TlsState {
    CertificateCheck check;
    bool refused = false;  ///< the check said no (or threw)
    std::string reason;    ///< why, for the request's error text
};

/// Attaches `state` to the easy handle's future TLS connections; gives an error text when this
/// libcurl cannot run a check (no OpenSSL back end), in which case the request must not be sent.
std::string InstallCertificateCheck(void* easy, TlsState& state);

}  // namespace engine::net::detail
