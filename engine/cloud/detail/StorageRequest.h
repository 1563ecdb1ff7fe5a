#pragma once
// One object-storage request as sent: the address (virtual-hosted or path-style), the signed
// headers, and the body or reply file. Apart from the client so tests can check it byte for byte.

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/cloud/Signer.h"
#include "engine/cloud/StorageClient.h"
#include "engine/net/WebRequest.h"

namespace engine::cloud::detail {

struct StorageCall {
    net::Method method = net::Method::Get;
    std::string bucket;
    std::string key;                                         ///< raw; empty: the bucket itself
    std::vector<std::pair<std::string, std::string>> query;  ///< raw names and values
    std::vector<net::Header> headers;                        ///< signed and sent
    std::string payloadHash{kEmptyPayloadHash};
    std::filesystem::path bodyFile;
    std::filesystem::path replyFile;
};

/// The request, signed at `time`. Throws std::invalid_argument for a bucket or storage address
/// that cannot be used.
net::WebRequestDef SignedStorageRequest(const StorageClientDef& def, StorageCall call,
                                        std::chrono::system_clock::time_point time);

}  // namespace engine::cloud::detail
