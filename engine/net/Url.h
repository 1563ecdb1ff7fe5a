#pragma once
// Web addresses as libcurl reads them, so what we check is what the transfer will use.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine::net {

struct UrlParts {
    std::string scheme;  ///< lower case: "https", "http", "file"
    std::string
        host;  ///< lower case, IPv4 numbers normalised ("127.0.0.1"), IPv6 in brackets; empty for file://
    std::string path;  ///< "/" when the address has none
    std::string port;  ///< the scheme's default when the address names none; empty for file://
};

/// Parses an absolute address of a scheme libcurl knows; the error says what is wrong.
Result<UrlParts> ParseUrl(std::string_view url);

/// "localhost", any 127.x.y.z address or "[::1]".
bool IsLoopbackHost(std::string_view host);

}  // namespace engine::net
