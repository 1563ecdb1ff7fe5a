/*
 * Builds tokens from a reply body and judges their age by the local clock, counted from
 * construction and not from a server date.
 */
#include "services/account/Network/AuthenticationTokens.h"

#include "services/account/Network/AccountNetwork.h"
#include "services/account/Network/detail/JsonRead.h"

namespace VelmoraNet::Network {

void AuthenticationTokens::InitExpiration() {
    expirationDate = Now() + std::chrono::seconds(expires_in);
}

bool AuthenticationTokens::HasExpired() const {
    // The comparison is strict: with `expires_in` 60, the tokens still count as valid at exactly
    // 60 seconds and expire just after.
    return expirationDate - Now() < std::chrono::seconds(0);
}

std::optional<AuthenticationTokens> AuthenticationTokens::FromBody(std::string_view body) {
    const auto json = detail::ParseJson(body);
    if (!json || !json->is_object()) return std::nullopt;
    return AuthenticationTokens(detail::Text(*json, "access_token"), detail::Text(*json, "refresh_token"),
                                detail::Int(*json, "expires_in"), detail::Text(*json, "scope"));
}

}  // namespace VelmoraNet::Network
