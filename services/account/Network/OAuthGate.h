#pragma once
// The one OAuth 2 token gate of the services library: the public token (client credentials) and
// the private token of the signed-in user (password or refresh grant), at most one token request
// per scope at a time with every waiting caller answered together; the refresh token kept
// enciphered across runs; the sign-in interface opened through a replaceable handler; after each
// sign-in the user record, the base online feature, the update-e-mail reminder, the waiting
// callers and the cloud identity; and sign-out. Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "services/account/Network/AuthenticationTokens.h"
#include "services/account/Network/HTTPResponse.h"
#include "services/account/Network/RestApi/User.h"
#include "services/account/Network/WebError.h"
#include "services/foundation/Foundation/Configuration.h"
#include "services/foundation/Foundation/CoreServices.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Network {

namespace RestApi {
class UserUserGetUserDetailsEndpoint;
}

using OAuthCallback = std::function<void(OAuthErrorPtr error)>;
/// The password grant, handed to the sign-in interface; the interface's callback gets the outcome.
using SSOAuthenticate =
    std::function<void(const std::string& login, const std::string& password, OAuthCallback)>;
using OnSSOSucceeded = std::function<void()>;
using AbortSSO = std::function<void()>;
/// Opens a sign-in interface.
using SSOHandler =
    std::function<void(SSOAuthenticate, OnSSOSucceeded, AbortSSO, std::optional<std::string> connectPath)>;

/// Shows the update-e-mail pop-up and reports whether it completed with success. The pop-ups'
/// module installs it; without one the reminder counts as closed without success.
using UpdateEmailPresenter = std::function<void(std::function<void(bool succeeded)> onComplete)>;

class OAuthGate : public Foundation::TokenGateService {
public:
    static constexpr const char* _kModuleName = "OAuthGate";
    static constexpr const char* kNoPrivateTokenError = "no_private_token";
    static constexpr const char* kAbortError = "aborted_by_user";
    static constexpr const char* kTokenPath = "/main/v2/oauth/token";
    static constexpr const char* kRefreshTokenKey = "RefreshToken";
    static constexpr const char* kUpdateEmailPopUpDisplayDateKey = "UpdateEmailPopUpDisplayDate";
    static constexpr std::chrono::hours kReminderInterval{24 * 7};

    /// One token request at a time of one scope.
    class RequestSender {
    public:
        explicit RequestSender(const NetworkParameters& parameters) : _parameters(parameters) {}
        virtual ~RequestSender() = default;
        /// Posts the grant form to `url`; onComplete gets the outcome (never called when the
        /// request was aborted). Throws std::invalid_argument without onComplete.
        virtual engine::Routine SendRequest(std::string url,
                                            std::vector<std::pair<std::string, std::string>> parameters,
                                            OAuthCallback onComplete);
        /// Aborts the current request, if any, and forgets it.
        void Reset();
        bool IsRetrieving() const;

        engine::net::WebRequestPtr request;
        HTTPResponse response;

    private:
        const NetworkParameters& _parameters;
    };

    /// Installs the sign-in handler that every gate made afterwards starts with (the game's login
    /// panel); the services library never names the game.
    static void SetDefaultSSOHandler(SSOHandler handler);
    static void SetUpdateEmailPresenter(UpdateEmailPresenter presenter);

    /// Throws std::invalid_argument naming "networkParameters" for null parameters. Keeps a copy.
    explicit OAuthGate(const NetworkParameters* networkParameters);
    ~OAuthGate() override;
    OAuthGate(const OAuthGate&) = delete;

    std::optional<int> GetPublicAccessToken(OAuthCallback onComplete);
    std::optional<int> GetPrivateAccessToken(bool silentFailure, OAuthCallback onComplete);
    bool CancelAccessTokenRequest(int id);
    void UpdateUserDetails(std::function<void()> onComplete, bool checkEmailValidity);
    void LogOut();
    void SetSSOHandler(SSOHandler handler) { _ssoHandler = std::move(handler); }

    /// The held token, expired or not; none when none is held.
    std::optional<std::string> AccessToken() const;
    /// The token a request carries: the private token while it is valid, else the public token
    /// while it is valid, else none.
    std::optional<std::string> BearerToken() const;
    /// Private tokens are held but have expired (a renewal is due).
    bool HasExpiredPrivateToken() const;
    std::optional<std::string> RefreshToken() const;
    int TokenLifeSpan() const;
    std::chrono::system_clock::time_point TokenExpirationDate() const;
    std::optional<std::string> TokenScope() const;
    bool HasPublicToken() const;
    bool HasPrivateToken() const;
    bool IsRetrievingPublicToken() const { return _publicRequestSender->IsRetrieving(); }
    bool IsRetrievingPrivateToken() const { return _privateRequestSender->IsRetrieving(); }
    const std::optional<RestApi::User>& UserDetails() const { return _userDetails; }
    void SetUserDetails(std::optional<RestApi::User> user);
    const std::string& LatestLoginName() const { return _latestLoginName; }
    void SetLatestLoginName(std::string name) { _latestLoginName = std::move(name); }
    const std::optional<std::string>& ConnectPath() const { return _connectPath; }
    void SetConnectPath(std::optional<std::string> path) { _connectPath = std::move(path); }
    const NetworkParameters& networkParameters() const { return _networkParameters; }

    std::optional<int> UserDetailsId() const override;

    engine::Event<const std::optional<RestApi::User>&> OnUserDetailsUpdated;

private:
    using CallbackTable = std::vector<std::pair<int, OAuthCallback>>;

    std::optional<int> Queue(CallbackTable& table, OAuthCallback onComplete);
    void _AuthenticateWithRefreshToken(bool silentFailure);
    void _OpenSignIn();
    void _AuthenticateUser(const std::string& login, const std::string& password, OAuthCallback onComplete);
    void _OnSSOSucceeded();
    void _AbortSSO();
    void _AuthenticationPostProcess(bool silentFailure);
    void _ExecuteAndFlushCallbacks(CallbackTable& table, const OAuthErrorPtr& error);
    void _FailSilently();
    void _TakePrivateTokens();
    void _StoreRefreshToken();
    void _MaybeRemind(const RestApi::User& user, std::function<void()> onComplete);
    void _StartSend(RequestSender& sender, std::vector<std::pair<std::string, std::string>> parameters,
                    OAuthCallback onComplete);
    std::string TokenUrl() const;

    NetworkParameters _networkParameters;
    std::unique_ptr<RequestSender> _publicRequestSender, _privateRequestSender;
    static inline int nextCallbackID = 0;
    CallbackTable _callbacksForPrivateToken, _callbacksForPublicToken;
    Foundation::ExtraInfo _logParamsForPrivateToken;
    std::optional<AuthenticationTokens> _PrivateAuthenticationTokens, _PublicAuthenticationTokens;
    std::optional<std::string> _connectPath;
    bool isFlushingCallbacks = false;
    SSOHandler _ssoHandler;
    std::optional<RestApi::User> _userDetails;
    std::string _latestLoginName;
    std::shared_ptr<RestApi::UserUserGetUserDetailsEndpoint> _userDetailsEndpoint;
    /// Token requests asked for while callbacks were being answered; started after.
    std::vector<std::function<void()>> _afterFlush;
    /// Cleared when the gate goes, so late completions of its requests do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace VelmoraNet::Network
