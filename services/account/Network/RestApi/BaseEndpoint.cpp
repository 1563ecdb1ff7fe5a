/*
 * Runs one REST call from token to outcome. A run first asks the gate for a private or public
 * token, then starts a coroutine that checks the address, builds and sends the request, stores the
 * reply and hands the callback either null or an error. The endpoint holds the current request,
 * the reply, the finished flag and the id of a pending token request, and each run overwrites
 * them, so let one run end before starting the next. The endpoint must be owned by a shared
 * pointer, because the callbacks and the coroutine keep it alive that way.
 */
#include "services/account/Network/RestApi/BaseEndpoint.h"

#include <stdexcept>

#include "services/account/Network/AccountNetwork.h"
#include "services/account/Network/CertificateVerifier.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/detail/JsonRead.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/Reflection.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Network::RestApi {
namespace {

using Foundation::ExtraInfo;
using Foundation::VelmLogger;

// Matching is exact and case-sensitive. Any other name becomes GET, and a GET is sent without the
// body parameters.
engine::net::Method MethodOf(const std::string& name) {
    if (name == "POST") return engine::net::Method::Post;
    if (name == "PUT") return engine::net::Method::Put;
    if (name == "PATCH") return engine::net::Method::Patch;
    if (name == "DELETE") return engine::net::Method::Delete;
    return engine::net::Method::Get;
}

/// Body parameters for the log: never a secret.
ExtraInfo LoggedParameters(const std::optional<nlohmann::ordered_json>& parameters) {
    ExtraInfo out = ExtraInfo::object();
    if (!parameters || !parameters->is_object()) return out;
    for (const auto& [name, value] : parameters->items()) {
        if (name == "password" || name == "access_token" || name == "client_secret" ||
            name == "refresh_token")
            continue;
        out[name] = value;
    }
    return out;
}

// An explicit gate wins over the application's. The result is null when there is no application
// instance or when its gate is not an OAuthGate; the constructor turns that null into an
// exception.
OAuthGate* GateOrRoot(OAuthGate* gate) {
    if (gate) return gate;
    if (!Foundation::CoreApplication::HasInstance()) return nullptr;
    return dynamic_cast<OAuthGate*>(Foundation::CoreApplication::Instance()->tokenGate());
}

}  // namespace

BaseEndpoint::BaseEndpoint(bool mustUsePrivateScope, OAuthGate* oauthGate)
    : _MustUsePrivateScope(mustUsePrivateScope), _OAuthGate(GateOrRoot(oauthGate)) {
    if (!_OAuthGate) throw std::invalid_argument("'oauthGate' must not be null");
    // Points into the gate rather than copying, so the gate must outlive the endpoint.
    _NetworkParameters = &_OAuthGate->networkParameters();
}

// Needs a finished request, a reply from the server and a status from 200 to 299. A 204 passes; a
// 404 or a broken connection does not.
bool BaseEndpoint::Succeeded() const {
    if (!_HTTPRequest || !_HTTPRequest->isDone()) return false;
    const auto result = _HTTPRequest->result();
    if (result != engine::net::RequestResult::Success && result != engine::net::RequestResult::ProtocolError)
        return false;
    return _HTTPRequest->responseCode() >= 200 && _HTTPRequest->responseCode() <= 299;
}

bool BaseEndpoint::IsFinished() const {
    return _ended;
}

// Gives -1 until a request has been sent, including after a run that was refused or that failed to
// get a token.
int BaseEndpoint::GetHTTPResponseStatus() const {
    return _HTTPRequest ? _HTTPResponse.StatusCode : -1;
}

// A run is either waiting for its token or sending its request, so both stages are handled. The
// token wait is cancelled through the gate by id, which leaves other callers waiting on the same
// token untouched.
void BaseEndpoint::Abort() {
    if (_getTokenCallbackId) {
        _OAuthGate->CancelAccessTokenRequest(*_getTokenCallbackId);
        _getTokenCallbackId.reset();
    }
    if (_HTTPRequest && !_HTTPRequest->isDone()) _HTTPRequest->Abort();
}

// Returns an object even when the body is not JSON. The request routine uses the result only if
// its error text is not empty.
std::shared_ptr<ApiResponseError> BaseEndpoint::_ParseError() {
    auto error = std::make_shared<ApiResponseError>();
    const auto body = detail::ParseJson(_HTTPResponse.DataAsText());
    if (!body) {
        VelmLogger::Error(DebugModuleName, std::string_view("Json bad format"),
                          ExtraInfo{{"Json", _HTTPResponse.DataAsText()}});
        return error;
    }
    error->ReadFrom(*body);
    return error;
}

void BaseEndpoint::_SetRequestParameters(engine::net::WebRequestDef& def) {
    if (_Parameters) def.body = _Parameters->dump();
}

// Resolves the token first and sends only once the gate reports no error. A token error ends the
// run without any request and goes to the callback as it is.
void BaseEndpoint::_Run(Ended ended) {
    _ended = false;
    auto self = shared_from_this();
    auto onToken = [self, ended](OAuthErrorPtr error) {
        self->_getTokenCallbackId.reset();
        if (error) {
            self->_ended = true;
            ended(error);
            return;
        }
        self->_RunOn(RestAPIBaseUrl(*self->_NetworkParameters) + self->_URL.value_or(""), ended);
    };
    _getTokenCallbackId.reset();
    std::optional<int> id;
    if (_MustUsePrivateScope) {
        id = _OAuthGate->GetPrivateAccessToken(SilentFailure, onToken);
    } else if (_OAuthGate->HasExpiredPrivateToken() && _OAuthGate->RefreshToken()) {
        // A signed-in user's expired token is renewed silently rather than sent; when that fails
        // the call goes out with the public token.
        id = _OAuthGate->GetPrivateAccessToken(true, [self, onToken](OAuthErrorPtr error) {
            // This id has been answered. It is cleared before the public token is asked for, since
            // that call may store a new id to cancel.
            self->_getTokenCallbackId.reset();
            if (!error) {
                onToken(nullptr);
                return;
            }
            self->_AskPublicToken(onToken);
        });
    } else {
        _AskPublicToken(onToken);
        return;
    }
    // Stored only when the gate returned an id. The fallback above may already have run within the
    // call and stored the id of the public request, which an empty value must not erase.
    if (id) _getTokenCallbackId = id;
}

void BaseEndpoint::_AskPublicToken(std::function<void(OAuthErrorPtr)> onToken) {
    if (auto id = _OAuthGate->GetPublicAccessToken(std::move(onToken))) _getTokenCallbackId = id;
}

// Takes the full address and skips the token step. The old request is dropped first so that the
// success and status queries don't answer from the previous run.
void BaseEndpoint::_RunOn(std::string url, Ended ended) {
    _ended = false;
    _HTTPRequest.reset();
    Foundation::CoreApplication::ExecuteCoroutine(
        _RequestRoutine(shared_from_this(), std::move(url), std::move(ended)), false);
}

WebErrorPtr BaseEndpoint::_RequestFailure() const {
    return std::make_shared<WebError>(kRequestFailureError, _HTTPResponse.StatusCode);
}

// Valid JSON that is not an object, such as an array or a bare number, also gives no value.
std::optional<nlohmann::json> BaseEndpoint::_JsonObjectBody() const {
    auto body = detail::ParseJson(_HTTPResponse.DataAsText());
    if (!body || !body->is_object()) return std::nullopt;
    return body;
}

// A path that already starts with "http" is kept whole; any other is joined to the base address.
std::string BaseEndpoint::_LoggedUrl() const {
    const std::string path = _URL.value_or("");
    return path.starts_with("http") ? path : RestAPIBaseUrl(*_NetworkParameters) + path;
}

// Takes the endpoint as a shared pointer parameter, which the coroutine frame holds across the
// suspension, so the endpoint survives even if its owner lets go meanwhile.
engine::Routine BaseEndpoint::_RequestRoutine(std::shared_ptr<BaseEndpoint> self, std::string url,
                                              Ended ended) {
    const std::string sender = self->DebugModuleName + ".sender";
    const std::string receiver = self->DebugModuleName + ".receiver";
    self->_HTTPResponse.Reset();
    // Checked before the token is attached, so a refused address gets no request at all. The
    // caller still receives a request failure, with the finished flag already set.
    if (auto why = InsecureAddressReason(url)) {
        VelmLogger::Error(receiver, "Request refused: " + *why,
                          ExtraInfo{{"url", url}, {"method", self->_HttpMethod}});
        self->_ended = true;
        if (ended) ended(self->_RequestFailure());
        co_return;
    }

    engine::net::WebRequestDef def{.url = url, .method = MethodOf(self->_HttpMethod)};
    // Read at sending time, so the header carries whichever token is valid now. Without one the
    // request goes out with no Authorization header.
    if (auto token = self->_OAuthGate->BearerToken(); token && !token->empty())
        def.headers.push_back({"Authorization", "bearer " + *token});
    def.headers.push_back({"User-Agent", Foundation::CoreApplication::GetUserAgent()});
    if (def.method != engine::net::Method::Get) {
        def.headers.push_back({"Cache-Control", "no-cache"});
        // Only a PUT can be marked this way; other methods with a body use the JSON media type.
        const bool patch = self->_usePutAsPatch && def.method == engine::net::Method::Put;
        def.contentType = patch ? kPatchMediaType : kJsonMediaType;
        def.headers.push_back({"Content-Type", def.contentType});
        self->_SetRequestParameters(def);
    }
    VelmLogger::Info(sender, std::string_view("Sending Request"),
                     ExtraInfo{{"url", self->_LoggedUrl()},
                               {"method", self->_HttpMethod},
                               {"parameters", LoggedParameters(self->_Parameters)}});

    auto verifier = std::make_shared<CertificateVerifier>(self->_NetworkParameters->RestAPIPinPublicKeys);
    engine::net::WebRequestPtr request = SendPinned(std::move(def), *self->_NetworkParameters, verifier);
    self->_HTTPRequest = request;
    co_await request;

    // A protocol error still means that the server answered, so its status and body are worth
    // reading. Other failures leave the status at -1.
    const bool replied = request->result() == engine::net::RequestResult::Success ||
                         request->result() == engine::net::RequestResult::ProtocolError;
    self->_HTTPResponse.Handler = request->text();
    self->_HTTPResponse.StatusCode =
        replied && request->responseCode() > 0 ? static_cast<int>(request->responseCode()) : -1;
    // Set before the callback runs, so the callback sees a finished endpoint and may start it
    // again.
    self->_ended = true;

    ExtraInfo extras{{"url", self->_LoggedUrl()},
                     {"method", self->_HttpMethod},
                     {"http_status", replied ? std::to_string(self->_HTTPResponse.StatusCode) : "null"}};
    if (self->Succeeded()) {
        if (self->_LogsResult()) extras["result"] = self->_HTTPResponse.DataAsText();
        VelmLogger::Info(receiver, std::string_view("Request Success"), extras);
        if (ended) ended(nullptr);
        co_return;
    }
    WebErrorPtr error;
    // The service's own error is preferred, but only if its body names one. A 400 with "error":
    // "invalid" is passed on parsed; a 502 with an empty body becomes the general request failure
    // with status 502.
    if (replied && !self->_HTTPResponse.Handler.empty()) {
        auto parsed = self->_ParseError();
        if (parsed && !parsed->error.empty()) error = parsed;
    }
    if (!error) error = self->_RequestFailure();
    if (!replied && !request->error().empty()) extras["transfer"] = request->error();
    extras["error"] = Foundation::Reflection::HashtableFromObject(*error, nullptr, 30);
    VelmLogger::Error(receiver, std::string_view("Request Failure"), extras);
    if (ended) ended(error);
}

// The wrapper allows an empty callback: the run still takes place and its outcome can be read from
// the endpoint.
void Endpoint::Execute(EndpointCallback onCompletion) {
    _Run([onCompletion](WebErrorPtr error) {
        if (onCompletion) onCompletion(error);
    });
}

}  // namespace VelmoraNet::Network::RestApi
