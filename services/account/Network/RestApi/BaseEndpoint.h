#pragma once
// The machinery every REST call of the account service shares: a token from the gate, the request
// with its headers, body and key pinning, run as a routine on the services root, the outcome
// classified and logged, aborting, and page links. Endpoint objects are always shared
// (std::make_shared): a running request keeps its endpoint alive.
//
//   auto details = std::make_shared<UserUserGetUserDetailsEndpoint>(Extras::Features, gate);
//   details->Execute([](std::optional<User> user, WebErrorPtr error) { ... });

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "services/account/Network/HTTPResponse.h"
#include "services/account/Network/RestApi/ApiResponseError.h"
#include "services/account/Network/WebError.h"
#include "services/foundation/Foundation/Configuration.h"

namespace VelmoraNet::Network {
class OAuthGate;
}

namespace VelmoraNet::Network::RestApi {

using EndpointCallback = std::function<void(WebErrorPtr error)>;

class BaseEndpoint : public std::enable_shared_from_this<BaseEndpoint> {
public:
    static constexpr const char* KHttpVervPatch = "PATCH";
    static constexpr const char* kRequestFailureError = "request_failure";
    static constexpr const char* kPatchMediaType = "application/prs.kel-online-features-patch+json";
    static constexpr const char* kJsonMediaType = "application/json; charset=UTF-8";

    /// A null gate means the services root's. Throws std::invalid_argument without one.
    BaseEndpoint(bool mustUsePrivateScope, OAuthGate* oauthGate);
    virtual ~BaseEndpoint() = default;
    BaseEndpoint(const BaseEndpoint&) = delete;

    std::string DebugModuleName = "Endpoint";
    /// Fail with "no_private_token" rather than open the sign-in interface.
    bool SilentFailure = false;

    /// The last transfer reached the service and its status is from 200 to 299.
    bool Succeeded() const;
    /// The request has been made and has ended.
    bool IsFinished() const;
    int GetHTTPResponseStatus() const;
    /// Withdraws the wait for the token (no completion follows), or aborts the running request.
    void Abort();

    // What the constructor fixed.
    bool MustUsePrivateScope() const { return _MustUsePrivateScope; }
    const std::optional<std::string>& Url() const { return _URL; }
    const std::string& HttpMethod() const { return _HttpMethod; }
    const std::optional<nlohmann::ordered_json>& Parameters() const { return _Parameters; }
    bool UsePutAsPatch() const { return _usePutAsPatch; }

protected:
    using Ended = std::function<void(WebErrorPtr error)>;

    /// Reads a failed reply's body; an object with an empty `error` counts as no error body.
    virtual std::shared_ptr<ApiResponseError> _ParseError();
    /// Supplies the body of a POST, PUT, DELETE or PATCH (default: `_Parameters` as JSON).
    virtual void _SetRequestParameters(engine::net::WebRequestDef& def);
    /// Whether the success log carries the reply body (not for replies with a credential).
    virtual bool _LogsResult() const { return true; }

    /// Asks the gate for a token, then sends; `ended` gets the outcome (none: success, the body
    /// in _HTTPResponse), never when the wait was withdrawn.
    void _Run(Ended ended);
    /// Sends to a complete address with the gate's token of the moment.
    void _RunOn(std::string url, Ended ended);
    /// "request_failure" with the last reply's status.
    WebErrorPtr _RequestFailure() const;
    /// The kept reply body when it is a JSON object.
    std::optional<nlohmann::json> _JsonObjectBody() const;

    bool _MustUsePrivateScope;
    bool _usePutAsPatch = false;
    OAuthGate* _OAuthGate = nullptr;
    const NetworkParameters* _NetworkParameters = nullptr;
    std::optional<std::string> _URL;
    std::optional<nlohmann::ordered_json> _Parameters;
    std::string _HttpMethod = "GET";
    engine::net::WebRequestPtr _HTTPRequest;
    HTTPResponse _HTTPResponse;
    std::optional<int> _getTokenCallbackId;

private:
    static engine::Routine _RequestRoutine(std::shared_ptr<BaseEndpoint> self, std::string url, Ended ended);
    void _AskPublicToken(std::function<void(OAuthErrorPtr)> onToken);
    std::string _LoggedUrl() const;
    bool _ended = false;
};

/// A call whose reply body is not read.
class Endpoint : public BaseEndpoint {
public:
    using BaseEndpoint::BaseEndpoint;
    void Execute(EndpointCallback onCompletion);
};

/// A call whose reply becomes a T; the completion gets the T or an error, never both.
template <class T>
class EndpointT : public BaseEndpoint {
public:
    using Completion = std::function<void(std::optional<T> result, WebErrorPtr error)>;
    using BaseEndpoint::BaseEndpoint;

    void Execute(Completion onCompletion) {
        auto self = std::static_pointer_cast<EndpointT<T>>(shared_from_this());
        _Run([self, onCompletion](WebErrorPtr error) {
            if (error) {
                if (onCompletion) onCompletion(std::nullopt, error);
                return;
            }
            self->ProcessResponse(onCompletion);
        });
    }

protected:
    /// Turns the kept reply body into the result.
    virtual void ProcessResponse(const Completion& onCompletion) = 0;
};

}  // namespace VelmoraNet::Network::RestApi
