#pragma once
// The error objects handed to the account callbacks: a callback that receives none has succeeded.
// WebError is the base; OAuthError is the error of a token request. Objects are always shared, so
// a caller can ask for the kind it knows with ToChildError<T>().

#include <memory>
#include <string>
#include <string_view>

#include "services/foundation/Foundation/Reflection.h"

namespace VelmoraNet::Network {

class OAuthError;

class WebError : public std::enable_shared_from_this<WebError> {
public:
    static constexpr const char* kError = "error";
    static constexpr const char* kNoResponseError = "no_response";
    static constexpr const char* kTimeoutError = "timeout";
    static constexpr const char* kPublicKeyPinningError = "public_key_pinning_error";

    WebError() = default;
    WebError(std::string error, int status) : error(std::move(error)), status(status) {}
    virtual ~WebError() = default;

    std::string error;
    int status = -1;

    /// "[status] error"
    virtual std::string ToString() const;
    /// This object as a T when it is one, else null.
    template <class T>
    std::shared_ptr<T> ToChildError() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    std::shared_ptr<OAuthError> GetOAuthError();

    /// Writes the fields for the log (Reflection::HashtableFromObject).
    virtual void LogFieldsTo(Foundation::LogFieldWriter& w) const;

    static std::shared_ptr<WebError> MakeNoResponseError();
    static std::shared_ptr<WebError> MakeTimeoutError();
    static std::shared_ptr<WebError> MakePublicKeyPinningError();
};

using WebErrorPtr = std::shared_ptr<WebError>;

inline void LogFields(const WebError& e, Foundation::LogFieldWriter& w) {
    e.LogFieldsTo(w);
}

/// The error of a token request: the service's OAuth error body, or one the gate made.
class OAuthError : public WebError {
public:
    OAuthError() = default;
    OAuthError(std::string error, std::string description, int status = -1)
        : WebError(std::move(error), status), error_description(std::move(description)) {}

    std::string error_description;

    void LogFieldsTo(Foundation::LogFieldWriter& w) const override;

    /// Reads "error", "error_description" and "status" (absent: -1) from a body; a body that is not
    /// a JSON object gives an error object with an empty code.
    static std::shared_ptr<OAuthError> FromBody(std::string_view body);

    static std::shared_ptr<OAuthError> MakeNoResponseError();
    static std::shared_ptr<OAuthError> MakeTimeoutError();
    static std::shared_ptr<OAuthError> MakePublicKeyPinningError();
    static std::shared_ptr<OAuthError> MakeSilentAuthError();
};

using OAuthErrorPtr = std::shared_ptr<OAuthError>;

}  // namespace VelmoraNet::Network
