#pragma once
// Storage credentials: an access key id with its secret key, and the session token that comes
// with temporary credentials. Held in memory only; never logged or written to a file.

#include <string>

namespace engine::cloud {

struct Credentials {
    std::string accessKeyId;
    std::string secretKey;
    std::string sessionToken;  ///< empty for long-term keys
};

}  // namespace engine::cloud
