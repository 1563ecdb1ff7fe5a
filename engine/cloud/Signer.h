#pragma once
// AWS Signature Version 4 for header-signed requests (the object-storage calls). The caller names
// every header it wants signed; the signer adds "x-amz-date", "x-amz-content-sha256", the session
// token's "x-amz-security-token" and "Authorization". Thread-safe (no state).

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cloud/Credentials.h"
#include "engine/core/Result.h"
#include "engine/net/WebRequest.h"

namespace engine::cloud {

/// SHA-256 of an empty body, in hexadecimal: the payload hash of requests without a body.
inline constexpr std::string_view kEmptyPayloadHash =
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

struct SigningInput {
    std::string method;         ///< "GET", "PUT", ...
    std::string host;           ///< the Host header as sent: host, and ":port" when not the scheme's default
    std::string canonicalPath;  ///< the path as sent, already encoded (UriEncodePath)
    std::vector<std::pair<std::string, std::string>> query;  ///< raw names and values (encoded here)
    std::vector<net::Header> headers;                        ///< further headers to sign, as sent
    std::string payloadHash;                                 ///< hexadecimal SHA-256 of the body
};

struct SigningScope {
    std::string region;   ///< "us-east-1"
    std::string service;  ///< "s3"
};

/// The hexadecimal SHA-256 of a file's bytes, read in pieces (the payload hash of an upload).
Result<std::string> FileSha256(const std::filesystem::path& file);

/// RFC 3986 encoding as the signature wants it: every byte but A-Z a-z 0-9 - _ . ~ as %XX (upper
/// case); '/' is kept in paths and encoded elsewhere.
std::string UriEncode(std::string_view text, bool keepSlash = false);
inline std::string UriEncodePath(std::string_view path) {
    return UriEncode(path, true);
}

/// The query string in canonical form: encoded names and values, sorted, joined by '&'.
std::string CanonicalQuery(const std::vector<std::pair<std::string, std::string>>& query);

/// The steps of the signature, for tests against published examples.
std::string CanonicalRequest(const SigningInput& input, std::string_view amzDate,
                             std::string_view sessionToken);
std::string StringToSign(std::string_view canonicalRequest, std::string_view amzDate,
                         const SigningScope& scope);

/// "YYYYMMDDTHHMMSSZ" of a time in UTC.
std::string AmzDate(std::chrono::system_clock::time_point time);

/// The headers to add to the request: x-amz-date, x-amz-content-sha256, x-amz-security-token
/// (only with a session token) and Authorization.
std::vector<net::Header> Sign(const SigningInput& input, const Credentials& credentials,
                              const SigningScope& scope, std::chrono::system_clock::time_point time);

}  // namespace engine::cloud
