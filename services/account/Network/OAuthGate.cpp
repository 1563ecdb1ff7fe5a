/*
 * Obtains and holds the public and private access tokens and answers callers through two tables of
 * waiting callbacks. The caller that finds its table empty starts the work and later ones join it;
 * the outcome is then given to the whole table at once. A private token is sought with the refresh
 * token first, then through the sign-in interface unless a silent failure was asked for. After a
 * private grant the user details are requested before the waiting callers are told. Flushes must
 * not nest, so token requests made by callbacks are put off until the flush ends.
 */
#include "services/account/Network/OAuthGate.h"

#include <algorithm>
#include <stdexcept>

#include "engine/net/WebForm.h"

#include "services/account/Network/AccountNetwork.h"
#include "services/account/Network/CertificateVerifier.h"
#include "services/account/Network/RestApi/DateText.h"
#include "services/account/Network/RestApi/FeatureEndpoints.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/Reflection.h"
#include "services/foundation/Utils/StringCipher.h"
#include "services/foundation/Utils/UniqueId.h"

namespace VelmoraNet::Network {
namespace {

using Foundation::ExtraInfo;
using Foundation::KeyValueStore;
using Foundation::VelmLogger;
using Params = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kSender = "OAuthGate.sender";
constexpr const char* kReceiver = "OAuthGate.receiver";

SSOHandler& DefaultHandler() {
    static SSOHandler handler;
    return handler;
}

UpdateEmailPresenter& Presenter() {
    static UpdateEmailPresenter presenter;
    return presenter;
}

/// The log extras of a grant: its parameters (none of them secret) and the address.
ExtraInfo Extras(const Params& params, const std::string& url) {
    ExtraInfo extras = ExtraInfo::object();
    for (const auto& [name, value] : params) extras[name] = value;
    extras["url"] = url;
    return extras;
}

void AddError(ExtraInfo& extras, const OAuthError& error) {
    extras["status"] = error.status;
    extras["error"] = error.error;
    extras["error_description"] = error.error_description;
}

// Only the lifetime and scope go to the log; the token texts stay out of it.
void AddTokens(ExtraInfo& extras, const AuthenticationTokens& tokens) {
    extras["expires_in"] = tokens.expires_in;
    extras["scope"] = tokens.scope;
}

}  // namespace

// ---------------------------------------------------------------- sender

engine::Routine OAuthGate::RequestSender::SendRequest(std::string url, Params parameters,
                                                      OAuthCallback onComplete) {
    if (!onComplete) throw std::invalid_argument("Value cannot be null. (Parameter 'onComplete')");
    // The refusal comes before anything is built or sent, and the caller hears of it through its
    // callback like any other failure.
    if (auto why = InsecureAddressReason(url)) {
        VelmLogger::Error(kSender, "Token request refused: " + *why, ExtraInfo{{"url", url}});
        onComplete(std::make_shared<OAuthError>(WebError::kNoResponseError, "Refused: " + *why));
        co_return;
    }
    engine::net::WebForm form;
    for (auto& [name, value] : parameters) form.AddField(std::move(name), std::move(value));
    engine::net::WebRequestDef def{.url = std::move(url), .method = engine::net::Method::Post};
    def.SetForm(form);
    def.headers = {{"User-Agent", Foundation::CoreApplication::GetUserAgent()},
                   {"Cache-Control", "no-cache"},
                   {"Content-Type", engine::net::WebForm::kContentType}};
    // Each request gets its own verifier, so the kept `isValid` result belongs to one request.
    auto verifier = std::make_shared<CertificateVerifier>(_parameters.RestAPIPinPublicKeys);
    engine::net::WebRequestPtr sent = SendPinned(std::move(def), _parameters, verifier);
    // The member lets Reset() abort the request, while the local `sent` keeps it readable after
    // the wait even if the member has been cleared or replaced by then.
    request = sent;
    // The previous body is dropped before the wait, so a failed request cannot leave an older
    // reply to be read as its own.
    response.Reset();
    co_await sent;

    // An aborted request calls nobody back. Whoever aborts it must have dealt with the waiting
    // callers or be about to start a replacement.
    if (sent->result() == engine::net::RequestResult::Aborted) co_return;
    // The body is examined before the status, so an error named in a 200 reply still counts as a
    // failure.
    auto error = OAuthError::FromBody(sent->text());
    if (!error->error.empty()) {
        onComplete(error);
        co_return;
    }
    const long status = sent->responseCode();
    // A protocol error also has a status, but only 200 to 299 passes below. A 503 in whose body no
    // error was found ends as the no-response error.
    const bool transferred = sent->result() == engine::net::RequestResult::Success ||
                             sent->result() == engine::net::RequestResult::ProtocolError;
    if (transferred && status >= 200 && status <= 299) {
        // The response must be filled before the callback runs, because the gate's handlers parse
        // it from there.
        response.Handler = sent->text();
        response.StatusCode = static_cast<int>(status);
        onComplete(nullptr);
        co_return;
    }
    onComplete(OAuthError::MakeNoResponseError());
}

void OAuthGate::RequestSender::Reset() {
    // Only a running request is aborted. `response` is left alone and is cleared by the next send.
    if (request && !request->isDone()) request->Abort();
    request.reset();
}

bool OAuthGate::RequestSender::IsRetrieving() const {
    return request && !request->isDone();
}

// ---------------------------------------------------------------- gate

void OAuthGate::SetDefaultSSOHandler(SSOHandler handler) {
    // A gate copies this handler when it is constructed, so a change here reaches only gates made
    // afterwards.
    DefaultHandler() = std::move(handler);
}

void OAuthGate::SetUpdateEmailPresenter(UpdateEmailPresenter presenter) {
    Presenter() = std::move(presenter);
}

OAuthGate::OAuthGate(const NetworkParameters* networkParameters) {
    if (!networkParameters)
        throw std::invalid_argument("Value cannot be null. (Parameter 'networkParameters')");
    // The copy comes first because both senders are built from the gate's own parameters, not from
    // the caller's pointer.
    _networkParameters = *networkParameters;
    _publicRequestSender = std::make_unique<RequestSender>(_networkParameters);
    _privateRequestSender = std::make_unique<RequestSender>(_networkParameters);
    _ssoHandler = DefaultHandler();
}

// The shared flag is cleared before the senders are reset, so a reply handler that runs during or
// after the abort returns without touching the gate.
OAuthGate::~OAuthGate() {
    *_alive = false;
    _publicRequestSender->Reset();
    _privateRequestSender->Reset();
}

std::string OAuthGate::TokenUrl() const {
    return RestAPIBaseUrl(_networkParameters) + kTokenPath;
}

std::optional<int> OAuthGate::Queue(CallbackTable& table, OAuthCallback onComplete) {
    // One counter serves both tables, so an id alone is enough to cancel. An empty callback is
    // queued too: its entry marks the table as busy.
    const int id = nextCallbackID++;
    table.emplace_back(id, std::move(onComplete));
    return id;
}

void OAuthGate::_StartSend(RequestSender& sender, Params parameters, OAuthCallback onComplete) {
    Foundation::CoreApplication::ExecuteCoroutine(
        sender.SendRequest(TokenUrl(), std::move(parameters), std::move(onComplete)), false);
}

std::optional<int> OAuthGate::GetPublicAccessToken(OAuthCallback onComplete) {
    // A valid public token of its own counts too: expired private tokens stay held after their
    // lifetime and would otherwise send every public caller to the token endpoint.
    if (HasPublicToken() || (_PublicAuthenticationTokens && _PublicAuthenticationTokens->HasPublicToken())) {
        // The callback runs before this method returns, and the missing id tells the caller that
        // there is nothing left to cancel.
        if (onComplete) onComplete(nullptr);
        return std::nullopt;
    }
    // This must be read before queuing, which makes the table non-empty. If ids 4 and 5 are queued
    // in turn, 4 starts the request and 5 waits for the same reply.
    const bool wasIdle = _callbacksForPublicToken.empty();
    const auto id = Queue(_callbacksForPublicToken, std::move(onComplete));
    if (!wasIdle) return id;
    auto start = [this] {
        Params params{{"grant_type", "client_credentials"},
                      {"client_id", RestAPIClientId(_networkParameters)}};
        // The extras are copied before the secret is appended, so the log gets the grant type,
        // client id and address but not the secret.
        ExtraInfo extras = Extras(params, TokenUrl());
        params.emplace_back("client_secret", RestAPIClientSecret(_networkParameters));
        VelmLogger::Info(kSender, std::string_view("Getting public access token"), extras);
        _publicRequestSender->Reset();
        _StartSend(
            *_publicRequestSender, std::move(params),
            [this, extras, alive = _alive](OAuthErrorPtr error) mutable {
                if (!*alive) return;
                std::optional<AuthenticationTokens> tokens;
                if (!error)
                    tokens = AuthenticationTokens::FromBody(_publicRequestSender->response.DataAsText());
                // A successful status with a body that is not a JSON object is turned into an
                // error, so the callers are not told of a token that does not exist.
                if (!error && !tokens) error = OAuthError::MakeNoResponseError();
                if (error) {
                    AddError(extras, *error);
                    VelmLogger::Error(kReceiver, std::string_view("Public access token failure"), extras);
                } else {
                    _PublicAuthenticationTokens = std::move(tokens);
                    AddTokens(extras, *_PublicAuthenticationTokens);
                    VelmLogger::Info(kReceiver, std::string_view("Public access token success"), extras);
                }
                // The sender is reset before the flush because the flush ends by starting the
                // requests that were put off. Resetting afterwards would abort such a new request.
                _publicRequestSender->Reset();
                _ExecuteAndFlushCallbacks(_callbacksForPublicToken, error);
            });
    };
    // A send can fail early, for instance on a refused address, and would then flush again. Inside
    // a running flush that throws, so the start is put off.
    if (isFlushingCallbacks) {
        _afterFlush.push_back(std::move(start));
    } else {
        start();
    }
    return id;
}

std::optional<int> OAuthGate::GetPrivateAccessToken(bool silentFailure, OAuthCallback onComplete) {
    if (HasPrivateToken()) {
        if (onComplete) onComplete(nullptr);
        return std::nullopt;
    }
    VelmLogger::Info(_kModuleName, std::string_view("Looking for a private access token..."));
    const bool wasIdle = _callbacksForPrivateToken.empty();
    const auto id = Queue(_callbacksForPrivateToken, std::move(onComplete));
    // Only the first caller's `silentFailure` counts. One that joins here shares the outcome, even
    // if that opens the sign-in interface.
    if (!wasIdle) return id;
    // This succeeds with a refresh token held in memory or with a stored one that can still be
    // deciphered.
    if (RefreshToken()) {
        auto start = [this, silentFailure] { _AuthenticateWithRefreshToken(silentFailure); };
        if (isFlushingCallbacks) {
            _afterFlush.push_back(std::move(start));
        } else {
            start();
        }
        return id;
    }
    if (silentFailure) {
        // The returned value follows the callback's timing: put off, it is still to come and the
        // id is valid; otherwise it has already run and there is no id.
        if (isFlushingCallbacks) {
            _afterFlush.push_back([this] { _FailSilently(); });
            return id;
        }
        _FailSilently();
        return std::nullopt;
    }
    _OpenSignIn();
    return id;
}

void OAuthGate::_FailSilently() {
    VelmLogger::Warning(_kModuleName, std::string_view("Silently failed to find a private access token"));
    // Callers get the silent error whatever the cause; a server error that led here appears only
    // in the log.
    _ExecuteAndFlushCallbacks(_callbacksForPrivateToken, OAuthError::MakeSilentAuthError());
}

void OAuthGate::_AuthenticateWithRefreshToken(bool silentFailure) {
    // The token is read again here because the start may have been put off since the caller
    // checked for it.
    const auto refreshToken = RefreshToken();
    if (!refreshToken || refreshToken->empty())
        throw std::invalid_argument("Impossible to authenticate without a refresh token");
    Params params{{"grant_type", "refresh_token"}, {"client_id", RestAPIClientId(_networkParameters)}};
    ExtraInfo extras = Extras(params, TokenUrl());
    VelmLogger::Info(kSender, std::string_view("Requesting an access token by refresh token"), extras);
    // Both secrets are added after the log entry, for which the extras were already copied.
    params.emplace_back("client_secret", RestAPIClientSecret(_networkParameters));
    params.emplace_back("refresh_token", *refreshToken);
    _StartSend(*_privateRequestSender, std::move(params),
               [this, extras, silentFailure, alive = _alive](OAuthErrorPtr error) mutable {
                   if (!*alive) return;
                   std::optional<AuthenticationTokens> tokens;
                   if (!error)
                       tokens = AuthenticationTokens::FromBody(_privateRequestSender->response.DataAsText());
                   if (!error && !tokens) error = OAuthError::MakeNoResponseError();
                   if (!error) {
                       // The tokens must be in place before the next step, which takes the refresh
                       // token from them.
                       _PrivateAuthenticationTokens = std::move(tokens);
                       _StoreRefreshToken();
                       AddTokens(extras, *_PrivateAuthenticationTokens);
                       VelmLogger::Info(kReceiver, std::string_view("Authentication successful"), extras);
                       // The waiting callers are not told here: the post-processing flushes them
                       // once the user details request has ended.
                       _AuthenticationPostProcess(silentFailure);
                       return;
                   }
                   AddError(extras, *error);
                   VelmLogger::Error(kReceiver, std::string_view("Private access token failure"), extras);
                   // A status such as 400 or 401 deletes the stored token, so it is not tried
                   // again on a later run. A lower status keeps it for another attempt.
                   if (error->status >= 400) {
                       KeyValueStore::DeleteKey(kRefreshTokenKey);
                       KeyValueStore::Save();
                   }
                   if (silentFailure) {
                       _FailSilently();
                   } else {
                       _OpenSignIn();
                   }
               });
}

void OAuthGate::_OpenSignIn() {
    if (!_ssoHandler) {
        // The waiting callers hear of it rather than wait for ever, then the configuration fault is raised.
        _ExecuteAndFlushCallbacks(
            _callbacksForPrivateToken,
            std::make_shared<OAuthError>(kNoPrivateTokenError, "No sign-in interface is set up"));
        throw std::invalid_argument(
            "SetSSOHandler() must be called first with a valid SSO starter function (Parameter "
            "'SetSSOHandler')");
    }
    // The path is used up by this sign-in; the next one opens without it unless it is set again.
    auto path = std::exchange(_connectPath, std::nullopt);
    // The handler may try several logins through the first function, but must end with the second
    // or the third. Until then the callers stay queued, and later requests only join them.
    _ssoHandler(
        [this](const std::string& login, const std::string& password, OAuthCallback onComplete) {
            _AuthenticateUser(login, password, std::move(onComplete));
        },
        [this] { _OnSSOSucceeded(); }, [this] { _AbortSSO(); }, std::move(path));
}

void OAuthGate::_AuthenticateUser(const std::string& login, const std::string& password,
                                  OAuthCallback onComplete) {
    Params params{
        {"grant_type", "password"}, {"client_id", RestAPIClientId(_networkParameters)}, {"username", login}};
    // The extras are kept in a member because _OnSSOSucceeded, called later by the sign-in
    // interface, completes and logs them.
    _logParamsForPrivateToken = Extras(params, TokenUrl());
    VelmLogger::Info(kSender, std::string_view("Getting private access token"), _logParamsForPrivateToken);
    params.emplace_back("client_secret", RestAPIClientSecret(_networkParameters));
    params.emplace_back("password", password);
    // A login attempt still running is aborted and does not report back; only the newest one does.
    _privateRequestSender->Reset();
    // The result goes to the sign-in interface and not to the waiting table, so a wrong password
    // can be retried while the callers go on waiting.
    _StartSend(*_privateRequestSender, std::move(params), std::move(onComplete));
}

void OAuthGate::_OnSSOSucceeded() {
    // The body is taken from the sender, so this must follow a successful login with no other
    // private request sent in between.
    auto tokens = AuthenticationTokens::FromBody(_privateRequestSender->response.DataAsText());
    if (!tokens) {
        auto error = OAuthError::MakeNoResponseError();
        AddError(_logParamsForPrivateToken, *error);
        VelmLogger::Error(kReceiver, std::string_view("Private access token failure"),
                          _logParamsForPrivateToken);
        _privateRequestSender->Reset();
        _ExecuteAndFlushCallbacks(_callbacksForPrivateToken, error);
        return;
    }
    _PrivateAuthenticationTokens = std::move(tokens);
    _StoreRefreshToken();
    AddTokens(_logParamsForPrivateToken, *_PrivateAuthenticationTokens);
    VelmLogger::Info(kReceiver, std::string_view("Private access token success"), _logParamsForPrivateToken);
    _AuthenticationPostProcess(false);
}

void OAuthGate::_AbortSSO() {
    auto error = std::make_shared<OAuthError>(kAbortError, "User didn't complete the SSO", -1);
    ExtraInfo extras = ExtraInfo::object();
    AddError(extras, *error);
    VelmLogger::Warning(kReceiver, std::string_view("Private access token failure"), extras);
    // The running login is aborted before the callers are told, so its reply cannot arrive for a
    // sign-in that was given up.
    _privateRequestSender->Reset();
    _ExecuteAndFlushCallbacks(_callbacksForPrivateToken, error);
}

void OAuthGate::_AuthenticationPostProcess(bool silentFailure) {
    // The completion captures `this` without the flag, because UpdateUserDetails tests the flag
    // before calling it. It also runs when the details could not be fetched: the grant still
    // succeeded, so the callers get no error. A silent sign-in skips the email check.
    UpdateUserDetails(
        [this] {
            _privateRequestSender->Reset();
            _ExecuteAndFlushCallbacks(_callbacksForPrivateToken, nullptr);
            // The details are tested after the flush because a callback may have logged out and
            // cleared them.
            if (_userDetails && Foundation::CoreApplication::HasInstance())
                Foundation::CoreApplication::Instance()->InitAWS(_userDetails->UserId());
        },
        !silentFailure);
}

void OAuthGate::UpdateUserDetails(std::function<void()> onComplete, bool checkEmailValidity) {
    using namespace RestApi;
    // The endpoint is held in a member because _MaybeRemind executes it a second time after an
    // email update.
    _userDetailsEndpoint = std::make_shared<UserUserGetUserDetailsEndpoint>(
        Extras::Boardgames | Extras::Onlinegames | Extras::Features | Extras::Partners, this);
    _userDetailsEndpoint->Execute(
        [this, alive = _alive, onComplete, checkEmailValidity](std::optional<User> user, WebErrorPtr error) {
            if (!*alive) return;
            // On failure the earlier user details are kept and the completion still runs, since
            // callers may be waiting on it.
            if (error || !user) {
                VelmLogger::Error(kReceiver, std::string_view("Unable to retreive the UserDetails"));
                if (onComplete) onComplete();
                return;
            }
            SetUserDetails(*user);
            if (Foundation::CoreApplication::HasInstance()) {
                const std::string tag =
                    Foundation::CoreApplication::Instance()->ApplicationBaseOnlineFeature().tag;
                const auto& features = user->Features();
                // A missing feature list counts as lacking the tag. The grant request has no
                // callback: its outcome is not awaited and does not delay the completion.
                if (!tag.empty() &&
                    (!features || std::find(features->begin(), features->end(), tag) == features->end()))
                    std::make_shared<UserOnlineFeatureGiveEndpoint>(
                        tag, UserOnlineFeatureGiveEndpoint::Scope::Public, this)
                        ->Execute(nullptr);
            }
            // From here the duty to call the completion passes to _MaybeRemind.
            if (checkEmailValidity && user->EmailValid() == false) {
                _MaybeRemind(*user, onComplete);
                return;
            }
            if (onComplete) onComplete();
        });
}

void OAuthGate::_MaybeRemind(const RestApi::User&, std::function<void()> onComplete) {
    const auto now = Now();
    std::optional<RestApi::DateTime> shown;
    if (KeyValueStore::HasKey(kUpdateEmailPopUpDisplayDateKey))
        shown = RestApi::ParseDateTime(KeyValueStore::GetString(kUpdateEmailPopUpDisplayDateKey));
    // A missing date, or one that cannot be parsed, makes the reminder due, and so does an age of
    // exactly the interval. A stored date in the future gives a negative age and is not due.
    const bool due = !shown || now - *shown >= kReminderInterval;
    if (!due) {
        if (onComplete) onComplete();
        return;
    }
    // The date is saved before the reminder opens, so it counts as shown even if the user closes
    // it or no presenter is set.
    KeyValueStore::SetString(kUpdateEmailPopUpDisplayDateKey, RestApi::FormatDateTime(now));
    KeyValueStore::Save();
    auto closed = [this, alive = _alive, onComplete](bool succeeded) {
        if (!*alive) return;
        if (!succeeded) {
            if (onComplete) onComplete();
            return;
        }
        // The details are fetched again only after a successful update. If that fails the earlier
        // ones stay, and the completion runs either way.
        _userDetailsEndpoint->Execute(
            [this, alive, onComplete](std::optional<RestApi::User> user, WebErrorPtr error) {
                if (!*alive) return;
                if (!error && user) SetUserDetails(std::move(user));
                if (onComplete) onComplete();
            });
    };
    if (Presenter()) {
        // The presenter must call the function it is given: after a sign-in the private callers
        // are still queued behind it.
        Presenter()(std::move(closed));
    } else {
        closed(false);
    }
}

void OAuthGate::_ExecuteAndFlushCallbacks(CallbackTable& table, const OAuthErrorPtr& error) {
    if (isFlushingCallbacks)
        throw std::logic_error("Recursive call to _ExecuteAndFlushCallbacks !! ABORTING !");
    isFlushingCallbacks = true;
    // The table is emptied before the first call, so a callback that asks for a token again finds
    // it idle and does not alter the list being walked.
    CallbackTable taken = std::exchange(table, {});
    for (auto& [id, callback] : taken) {
        if (!callback) continue;
        // A standard exception from one callback is logged here, so that the others are still told
        // and the flushing flag is cleared.
        try {
            callback(error);
        } catch (const std::exception& e) {
            std::string message =
                "OAuthGate was executing callbacks (with attached error) when something bad happened";
            if (error) message += error->ToString();
            VelmLogger::Error(
                _kModuleName, message,
                error ? Foundation::Reflection::HashtableFromObject(*error, nullptr, 30) : ExtraInfo());
            VelmLogger::LogException(e, _kModuleName, VelmLogger::Severity::Error);
        }
    }
    // The flag must be down before the put-off starts run, as they may flush themselves. Their
    // list is swapped out first, so new entries go to a fresh one.
    isFlushingCallbacks = false;
    // Requests asked for by the callbacks start now, on a consistent table.
    for (auto pending = std::exchange(_afterFlush, {}); auto& start : pending) start();
}

bool OAuthGate::CancelAccessTokenRequest(int id) {
    // Entries already taken by a running flush are no longer in the table, so cancelling one of
    // them gives false.
    auto remove = [id](CallbackTable& table) {
        return std::erase_if(table, [id](const auto& entry) { return entry.first == id; }) > 0;
    };
    if (remove(_callbacksForPrivateToken)) {
        // The request is shared, so it is aborted only once its last waiting caller is gone.
        if (_callbacksForPrivateToken.empty()) _privateRequestSender->Reset();
        return true;
    }
    if (remove(_callbacksForPublicToken)) {
        if (_callbacksForPublicToken.empty()) _publicRequestSender->Reset();
        return true;
    }
    return false;
}

void OAuthGate::LogOut() {
    // The public tokens are kept, so public requests can go on after a logout.
    _PrivateAuthenticationTokens.reset();
    SetUserDetails(std::nullopt);
    KeyValueStore::DeleteKey(kRefreshTokenKey);
    KeyValueStore::Save();
}

void OAuthGate::_StoreRefreshToken() {
    // A reply without a refresh token leaves the stored one untouched.
    if (!_PrivateAuthenticationTokens || _PrivateAuthenticationTokens->refresh_token.empty()) return;
    const auto passPhrase = Utils::UniqueId::GetUniqueId();
    if (!passPhrase) return;  // logged by UniqueId; the user signs in again next run
    // The pass phrase is the unique id, so the stored text can be read back only while that id
    // stays the same.
    auto cipher = Utils::StringCipher::Encrypt(_PrivateAuthenticationTokens->refresh_token, *passPhrase);
    if (!cipher) {
        VelmLogger::Error(_kModuleName,
                          std::string_view("The refresh token could not be enciphered; it is not kept"));
        return;
    }
    KeyValueStore::SetString(kRefreshTokenKey, cipher.value());
    KeyValueStore::Save();
}

// ---------------------------------------------------------------- properties

namespace {
// The private tokens win even when expired. With an expired private and a valid public set,
// HasPublicToken() is false although BearerToken() returns the public token. The pointer refers
// into the optional and ends with its value.
const AuthenticationTokens* Held(const std::optional<AuthenticationTokens>& priv,
                                 const std::optional<AuthenticationTokens>& pub) {
    if (priv) return &*priv;
    if (pub) return &*pub;
    return nullptr;
}
}  // namespace

std::optional<std::string> OAuthGate::AccessToken() const {
    const auto* held = Held(_PrivateAuthenticationTokens, _PublicAuthenticationTokens);
    return held ? std::optional<std::string>(held->access_token) : std::nullopt;
}

std::optional<std::string> OAuthGate::BearerToken() const {
    if (_PrivateAuthenticationTokens && _PrivateAuthenticationTokens->HasPrivateToken())
        return _PrivateAuthenticationTokens->access_token;
    // Any unexpired public token will do here; its scope is not checked.
    if (_PublicAuthenticationTokens && !_PublicAuthenticationTokens->HasExpired())
        return _PublicAuthenticationTokens->access_token;
    return std::nullopt;
}

bool OAuthGate::HasExpiredPrivateToken() const {
    return _PrivateAuthenticationTokens && _PrivateAuthenticationTokens->HasExpired();
}

std::optional<std::string> OAuthGate::RefreshToken() const {
    // The token in memory comes first; the stored one serves a new run, or a reply that carried
    // none. Failing to decipher it gives none, as if nothing were stored.
    if (_PrivateAuthenticationTokens && !_PrivateAuthenticationTokens->refresh_token.empty())
        return _PrivateAuthenticationTokens->refresh_token;
    if (!KeyValueStore::HasKey(kRefreshTokenKey)) return std::nullopt;
    const auto passPhrase = Utils::UniqueId::GetUniqueId();
    if (!passPhrase) return std::nullopt;
    auto plain = Utils::StringCipher::Decrypt(KeyValueStore::GetString(kRefreshTokenKey), *passPhrase);
    if (!plain || plain.value().empty()) return std::nullopt;
    return plain.value();
}

int OAuthGate::TokenLifeSpan() const {
    const auto* held = Held(_PrivateAuthenticationTokens, _PublicAuthenticationTokens);
    // This is the lifetime stated in the reply, not the time left: 3600 stays 3600 until the
    // tokens are replaced.
    return held ? held->expires_in : -1;
}

std::chrono::system_clock::time_point OAuthGate::TokenExpirationDate() const {
    const auto* held = Held(_PrivateAuthenticationTokens, _PublicAuthenticationTokens);
    // Without tokens the result is the moment of the call, so it differs from one call to the
    // next.
    return held ? held->expirationDate : Now();
}

std::optional<std::string> OAuthGate::TokenScope() const {
    const auto* held = Held(_PrivateAuthenticationTokens, _PublicAuthenticationTokens);
    if (!held || held->HasExpired()) return std::nullopt;
    return held->scope;
}

bool OAuthGate::HasPublicToken() const {
    const auto* held = Held(_PrivateAuthenticationTokens, _PublicAuthenticationTokens);
    return held && held->HasPublicToken();
}

bool OAuthGate::HasPrivateToken() const {
    const auto* held = Held(_PrivateAuthenticationTokens, _PublicAuthenticationTokens);
    return held && held->HasPrivateToken();
}

void OAuthGate::SetUserDetails(std::optional<RestApi::User> user) {
    _userDetails = std::move(user);
    // The name is only overwritten, never cleared, so the last login is still known after a
    // logout. Listeners are told of cleared details too.
    if (_userDetails && _userDetails->LoginName()) _latestLoginName = *_userDetails->LoginName();
    OnUserDetailsUpdated.Invoke(_userDetails);
}

std::optional<int> OAuthGate::UserDetailsId() const {
    return _userDetails ? std::optional<int>(_userDetails->UserId()) : std::nullopt;
}

}  // namespace VelmoraNet::Network
