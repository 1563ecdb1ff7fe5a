/*
 * Builds the error objects for failed requests and writes them out as text and log fields. The
 * Make functions pair a fixed code with status -1, while OAuthError::FromBody takes code,
 * description and status from a reply body.
 */
#include "services/account/Network/WebError.h"

#include "services/account/Network/detail/JsonRead.h"

namespace VelmoraNet::Network {

std::string WebError::ToString() const {
    return "[" + std::to_string(status) + "] " + error;
}

// Relies on shared_from_this, so the object must already be owned by a shared_ptr; otherwise
// std::bad_weak_ptr is thrown. The result shares that ownership and is null for a plain WebError.
std::shared_ptr<OAuthError> WebError::GetOAuthError() {
    return ToChildError<OAuthError>();
}

void WebError::LogFieldsTo(Foundation::LogFieldWriter& w) const {
    w.Field("error", error);
    w.Field("status", status);
}

std::shared_ptr<WebError> WebError::MakeNoResponseError() {
    return std::make_shared<WebError>(kNoResponseError, -1);
}
std::shared_ptr<WebError> WebError::MakeTimeoutError() {
    return std::make_shared<WebError>(kTimeoutError, -1);
}
std::shared_ptr<WebError> WebError::MakePublicKeyPinningError() {
    return std::make_shared<WebError>(kPublicKeyPinningError, -1);
}

void OAuthError::LogFieldsTo(Foundation::LogFieldWriter& w) const {
    WebError::LogFieldsTo(w);
    w.Field("error_description", error_description);
}

std::shared_ptr<OAuthError> OAuthError::FromBody(std::string_view body) {
    auto e = std::make_shared<OAuthError>();
    const auto json = detail::ParseJson(body);
    if (!json || !json->is_object()) return e;
    e->error = detail::Text(*json, "error");
    e->error_description = detail::Text(*json, "error_description");
    // Int gives 0 for a missing member, which would replace the default -1, hence the check first.
    // An integer beyond 32 bits, such as 5000000000, passes the check and reads as 0.
    if (detail::Member(*json, "status").is_number_integer()) e->status = detail::Int(*json, "status");
    return e;
}

std::shared_ptr<OAuthError> OAuthError::MakeNoResponseError() {
    return std::make_shared<OAuthError>(kNoResponseError, "There was no response");
}
std::shared_ptr<OAuthError> OAuthError::MakeTimeoutError() {
    return std::make_shared<OAuthError>(kTimeoutError, "The request timed out");
}
std::shared_ptr<OAuthError> OAuthError::MakePublicKeyPinningError() {
    return std::make_shared<OAuthError>(
        kPublicKeyPinningError, "The signature of the server's SSL certificate doesn't match expectations");
}
std::shared_ptr<OAuthError> OAuthError::MakeSilentAuthError() {
    return std::make_shared<OAuthError>("no_private_token",
                                        "The OAuthGate required a private token but silently failed.");
}

}  // namespace VelmoraNet::Network
