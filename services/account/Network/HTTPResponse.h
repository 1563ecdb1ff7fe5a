#pragma once
// The reply of a token or REST request: the body and the HTTP status (-1 before a reply).

#include <cstdint>
#include <span>
#include <string>

namespace VelmoraNet::Network {

struct HTTPResponse {
    std::string Handler;  ///< the received body
    int StatusCode = -1;

    const std::string& DataAsText() const { return Handler; }
    std::span<const std::uint8_t> DataAsByte() const {
        return {reinterpret_cast<const std::uint8_t*>(Handler.data()), Handler.size()};
    }
    void Reset() {
        StatusCode = -1;
        Handler.clear();
    }
};

}  // namespace VelmoraNet::Network
