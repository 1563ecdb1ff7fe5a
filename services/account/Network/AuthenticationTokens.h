#pragma once
// A token reply of the account service and its lifetime on the local clock.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VelmoraNet::Network {

struct AuthenticationTokens {
    AuthenticationTokens() { InitExpiration(); }
    AuthenticationTokens(std::string accessToken, std::string refreshToken)
        : access_token(std::move(accessToken)), refresh_token(std::move(refreshToken)) {
        InitExpiration();
    }
    AuthenticationTokens(std::string accessToken, std::string refreshToken, std::int32_t expiresIn,
                         std::string scopes)
        : access_token(std::move(accessToken)),
          refresh_token(std::move(refreshToken)),
          expires_in(expiresIn),
          scope(std::move(scopes)) {
        InitExpiration();
    }

    std::string access_token;   ///< a secret: never logged
    std::string refresh_token;  ///< a secret: never logged; may be empty
    std::int32_t expires_in = 0;
    std::string scope;
    std::chrono::system_clock::time_point expirationDate;

    /// The local clock's now plus `expires_in` seconds.
    void InitExpiration();
    bool HasExpired() const;
    bool HasPublicToken() const { return !HasExpired() && scope.find("public") != std::string::npos; }
    bool HasPrivateToken() const { return !HasExpired() && scope.find("private") != std::string::npos; }

    /// The four members of a reply body (absent ones empty or 0), with the expiration set; none
    /// when the body is not a JSON object.
    static std::optional<AuthenticationTokens> FromBody(std::string_view body);
};

}  // namespace VelmoraNet::Network
