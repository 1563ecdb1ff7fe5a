#pragma once
// The storage service's XML replies: the first page of a listing (version 2) and an error reply.
// Both read outside input: any bytes give a result or an error, never a crash.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::cloud {

struct ObjectSummary {
    std::string key;
    std::string eTag;  ///< as the service sends it, quotes included
    std::uint64_t size = 0;
};

/// The <Contents> of a ListBucketResult, in order.
Result<std::vector<ObjectSummary>> ParseListObjects(std::string_view xml);

struct ServiceError {
    std::string code;     ///< "NoSuchKey"; empty when the reply held none
    std::string message;  ///< the service's message; empty when the reply held none
};

/// The <Error> reply; a body that is not one gives empty texts.
ServiceError ParseServiceError(std::string_view xml);

}  // namespace engine::cloud
