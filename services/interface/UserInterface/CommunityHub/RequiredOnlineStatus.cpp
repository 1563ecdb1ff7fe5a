/*
 * Checks whether a required kind of online status is met and answers through one of two callbacks.
 * Each MeetRequirements stores the callbacks first, because the answer may come before it returns:
 * when nothing has to be asked, the callback runs inside the call. Otherwise a web request or the
 * token gate answers later through the function made by Completion, whose flag is true for
 * failure. The three token kinds share MeetWithToken and differ in the token they test and the way
 * they ask for it.
 */
#include "services/interface/UserInterface/CommunityHub/RequiredOnlineStatus.h"

#include "services/account/Network/OAuthGate.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/WebChecker.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"

namespace VelmoraNet::UserInterface {

namespace {

// Null without a root, and also when the root's gate is not an OAuthGate; the token kinds count
// both as failure.
Network::OAuthGate* RootGate() {
    Foundation::CoreApplication* root = Foundation::CoreApplication::Instance();
    return root ? dynamic_cast<Network::OAuthGate*>(root->tokenGate()) : nullptr;
}

}  // namespace

void RequiredOnlineStatus::SetCallbacks(Callback onSuccess, Callback onFailure) {
    _onSuccess = std::move(onSuccess);
    _onFailure = std::move(onFailure);
}

void RequiredOnlineStatus::CallOnSuccess() {
    Foundation::VelmLogger::Debug(Name(), std::string_view("Success"));
    // A copy: the callback may start another request of this kind.
    if (Callback call = _onSuccess) call();
}

void RequiredOnlineStatus::CallOnFailure() {
    Foundation::VelmLogger::Warning(Name(), std::string_view("Failure"));
    // Copied as in CallOnSuccess: a new request replaces _onFailure, which would otherwise destroy
    // the function while it runs.
    if (Callback call = _onFailure) call();
}

bool RequiredOnlineStatus::IsReachable() const {
    return _hub && _hub->IsNetworkReachable();
}

// Holds the status weakly, so a pending request does not keep it alive; the lock then keeps it
// alive while the callback runs. The object must be owned by a shared_ptr, or the weak pointer is
// empty and no answer arrives.
std::function<void(bool failed)> RequiredOnlineStatus::Completion() {
    return [weak = weak_from_this()](bool failed) {
        std::shared_ptr<RequiredOnlineStatus> self = weak.lock();
        if (!self) return;
        if (failed)
            self->CallOnFailure();
        else
            self->CallOnSuccess();
    };
}

void NoOnlineConnectionStatus::MeetRequirements(Callback onSuccess, Callback onFailure) {
    SetCallbacks(std::move(onSuccess), std::move(onFailure));
    CallOnSuccess();
}

// The stored reachability answers at once; the web request does not consult it and answers through
// Completion.
void InternetConnectionStatus::MeetRequirements(Callback onSuccess, Callback onFailure) {
    SetCallbacks(std::move(onSuccess), std::move(onFailure));
    if (method == Method::ApplicationInternetReachability) {
        if (IsReachable())
            CallOnSuccess();
        else
            CallOnFailure();
        return;
    }
    auto done = Completion();
    Foundation::CoreApplication::ExecuteCoroutine(
        Utils::WebChecker::WebRequest([done] { done(false); }, [done] { done(true); }, targetURL), false);
}

namespace {

/// The token kinds: offline fails at once without the gate; a held token succeeds at once.
template <class Ask>
void MeetWithToken(bool reachable, bool held, Network::OAuthGate* gate, std::function<void(bool)> done,
                   Ask ask) {
    // Reachability is tested before the token, so a held token does not help while offline.
    if (!reachable || !gate) return done(true);
    if (held) return done(false);
    // A null error means success, hence the comparison that yields the failed flag.
    ask(*gate, [done](Network::OAuthErrorPtr error) { done(error != nullptr); });
}

}  // namespace

void InternetConnectionWithPublicScopeTokenStatus::MeetRequirements(Callback onSuccess, Callback onFailure) {
    SetCallbacks(std::move(onSuccess), std::move(onFailure));
    // The gate may be null, so the token test in the arguments is guarded; MeetWithToken then
    // fails before using it.
    Network::OAuthGate* gate = RootGate();
    MeetWithToken(
        IsReachable(), gate && gate->HasPublicToken(), gate, Completion(),
        [](Network::OAuthGate& g, Network::OAuthCallback cb) { g.GetPublicAccessToken(std::move(cb)); });
}

void InternetConnectionWithPrivateScopeTokenOptionalStatus::MeetRequirements(Callback onSuccess,
                                                                             Callback onFailure) {
    SetCallbacks(std::move(onSuccess), std::move(onFailure));
    Network::OAuthGate* gate = RootGate();
    MeetWithToken(IsReachable(), gate && gate->HasPrivateToken(), gate, Completion(),
                  [](Network::OAuthGate& g, Network::OAuthCallback cb) {
                      // Always asks silently, whatever SilentFailure says; an error still ends in
                      // the failure callback.
                      g.GetPrivateAccessToken(true, std::move(cb));
                  });
}

void InternetConnectionWithPrivateScopeTokenRequiredStatus::MeetRequirements(Callback onSuccess,
                                                                             Callback onFailure) {
    SetCallbacks(std::move(onSuccess), std::move(onFailure));
    Network::OAuthGate* gate = RootGate();
    // The silent flag is captured by value, so the request keeps its own setting when a later one
    // changes the member.
    MeetWithToken(IsReachable(), gate && gate->HasPrivateToken(), gate, Completion(),
                  [silent = SilentFailure](Network::OAuthGate& g, Network::OAuthCallback cb) {
                      g.GetPrivateAccessToken(silent, std::move(cb));
                  });
}

}  // namespace VelmoraNet::UserInterface
