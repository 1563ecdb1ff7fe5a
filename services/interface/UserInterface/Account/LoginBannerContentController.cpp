/*
 * Drives the banner frame by frame: Update derives a State from the hub's network and the account
 * gate, a changed State picks a DisplayState, and that picks the reference rect the content eases
 * toward. Display changes go through ChangeDisplayState, which stops the collapse timer before
 * choosing a target, so a timer does not outlive the display state that started it. Login requests
 * and avatar loads finish later through callbacks; their handles are kept so that OnDisable can
 * cancel them.
 */
#include "services/interface/UserInterface/Account/LoginBannerContentController.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/User.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "services/interface/UserInterface/ElementTools.h"

namespace VelmoraNet::UserInterface {

using DisplayState = LoginBannerContentController::DisplayState;
using State = LoginBannerContentController::State;

// Registers the fields and click handlers by name. The private _allowAutoCollapse is registered
// without its underscore, so the registered name and the member name differ.
void LoginBannerContentController::Describe(engine::assets::TypeBuilder<LoginBannerContentController>& t) {
    t.Field("contentTransform", &LoginBannerContentController::contentTransform)
        .Field("expandedTransformRef", &LoginBannerContentController::expandedTransformRef)
        .Field("collapsedTransformRef", &LoginBannerContentController::collapsedTransformRef)
        .Field("hiddenTransformRef", &LoginBannerContentController::hiddenTransformRef)
        .Field("allowAutoCollapse", &LoginBannerContentController::_allowAutoCollapse)
        .Field("networkErrorIndicator", &LoginBannerContentController::networkErrorIndicator)
        .Field("notAuthenticatedAvatarGroup", &LoginBannerContentController::notAuthenticatedAvatarGroup)
        .Field("authenticatingAvatarGroup", &LoginBannerContentController::authenticatingAvatarGroup)
        .Field("authenticatedAvatarGroup", &LoginBannerContentController::authenticatedAvatarGroup)
        .Field("avatarImage", &LoginBannerContentController::avatarImage)
        .Field("loginButton", &LoginBannerContentController::loginButton)
        .Field("accountButton", &LoginBannerContentController::accountButton)
        .Field("accountButtonText", &LoginBannerContentController::accountButtonText)
        .Method("OnLoginButtonClicked", &LoginBannerContentController::OnLoginButtonClicked)
        .Method("OnAccountButtonClicked", &LoginBannerContentController::OnAccountButtonClicked)
        .Method("OnBannerClicked", &LoginBannerContentController::OnBannerClicked);
}

namespace {
/// The display state a new state asks for, from the current one.
DisplayState DisplayFor(State state, DisplayState current) {
    switch (state) {
        case State::NotAuthenticated:
            return DisplayState::Full;
        case State::Authenticating:
            // Signing in turns a fully open banner into a temporary one, which may fold by timer,
            // and brings a hidden one out only partway. Partial and TemporaryFull are returned
            // unchanged, so a collapse timer already running goes on undisturbed.
            if (current == DisplayState::Full) return DisplayState::TemporaryFull;
            if (current == DisplayState::Hidden) return DisplayState::Partial;
            return current;
        case State::Authenticated:
            return DisplayState::TemporaryFull;
        // Covers Unknown and Error.
        default:
            return DisplayState::Partial;
    }
}
}  // namespace

void LoginBannerContentController::Awake() {
    // Only the two buttons are connected in code; OnBannerClicked is just registered by name in
    // Describe.
    if (loginButton) loginButton->onClick.Add(this, &LoginBannerContentController::OnLoginButtonClicked);
    if (accountButton) accountButton->onClick.Add(this, &LoginBannerContentController::OnAccountButtonClicked);
}

void LoginBannerContentController::SetAllowAutoCollapse(bool allow) {
    // In TemporaryFull with allow true, aiming again starts the full 4 seconds over, even if the
    // setting did not change. With allow false the banner stays open.
    StopTimer();
    _allowAutoCollapse = allow;
    _UpdateTargetTransform();
}

void LoginBannerContentController::Set_State(State state) {
    // Update calls this every frame. The early return lets a display state chosen by a click or by
    // the timer last until the account state changes.
    if (state == _state) return;
    _state = state;
    ChangeDisplayState(DisplayFor(state, _displayState));
}

void LoginBannerContentController::Set_DisplayState(DisplayState state) {
    ChangeDisplayState(state);
}

void LoginBannerContentController::ChangeDisplayState(DisplayState state) {
    // Asking for TemporaryFull while it is already current does not extend the running timer.
    if (state == _displayState) return;
    // Must come before _UpdateTargetTransform, which may start the timer for the new state; the
    // reverse order would cancel it at once.
    StopTimer();
    _displayState = state;
    _UpdateTargetTransform();
}

void LoginBannerContentController::StopTimer() {
    _collapseTimerRunning = false;
    _collapseTimer = 0.0f;
}

void LoginBannerContentController::_UpdateTargetTransform() {
    switch (_displayState) {
        case DisplayState::Partial:
            _target = collapsedTransformRef;
            break;
        case DisplayState::Full:
            _target = expandedTransformRef;
            break;
        case DisplayState::TemporaryFull:
            _target = expandedTransformRef;
            // Without auto-collapse, TemporaryFull behaves like Full: same target and no timer.
            if (_allowAutoCollapse) {
                _collapseTimerRunning = true;
                _collapseTimer = _collapseTimerDuration;
            }
            break;
        case DisplayState::Hidden:
            _target = hiddenTransformRef;
            break;
    }
}

// Places the content on its target at once, without easing. If the banner was disabled while in
// TemporaryFull, its collapse time starts again from the full duration.
void LoginBannerContentController::OnEnable() {
    StopTimer();
    _UpdateTargetTransform();
    if (contentTransform && _target) SetAnchoredPosition(*contentTransform, AnchoredPosition(*_target));
}

// Drops the avatar load and the token request so that neither is left pending for a disabled
// banner. The request id is forgotten even when there is no gate left to cancel it with.
void LoginBannerContentController::OnDisable() {
    if (_avatarRetrieval) _avatarRetrieval->Abort();
    _avatarRetrieval = nullptr;
    _avatarPending = false;
    if (_tokenRequestId) {
        if (Network::OAuthGate* gate = SSO::RootGate()) gate->CancelAccessTokenRequest(*_tokenRequestId);
        _tokenRequestId.reset();
    }
}

// The order decides the outcome: a lost network wins over any sign-in state, so a signed-in player
// who goes offline gets Error. Without a hub the network test is skipped. A private token alone is
// not enough for Authenticated; until the user details have arrived too, the state stays
// Authenticating.
State LoginBannerContentController::ComputeState() const {
    CommunityHub* hub = CommunityHubLauncher::RootCommunityHub();
    if (hub && !hub->IsNetworkReachable()) return State::Error;
    const Network::OAuthGate* gate = SSO::RootGate();
    if (!gate) return State::NotAuthenticated;
    if (gate->HasPrivateToken()) return gate->UserDetailsRecord() ? State::Authenticated : State::Authenticating;
    return gate->IsRetrievingPrivateToken() ? State::Authenticating : State::NotAuthenticated;
}

void LoginBannerContentController::ShowIndicators() {
    // Unknown is shown in the same way as Error.
    const bool error = _state == State::Unknown || _state == State::Error;
    const bool signedIn = _state == State::Authenticated;
    SetShown(networkErrorIndicator ? networkErrorIndicator->transform() : nullptr, error);
    SetShown(notAuthenticatedAvatarGroup ? notAuthenticatedAvatarGroup->transform() : nullptr,
             _state == State::NotAuthenticated);
    // While a signed-in player's avatar is loading, this group stands in for the authenticated
    // one, so the two are not shown together.
    SetShown(authenticatingAvatarGroup ? authenticatingAvatarGroup->transform() : nullptr,
             _state == State::Authenticating || (signedIn && _avatarPending));
    SetShown(authenticatedAvatarGroup ? authenticatedAvatarGroup->transform() : nullptr, signedIn && !_avatarPending);

    // During sign-in the login button stays visible but disabled, so it cannot start a second
    // request.
    const bool login = _state == State::NotAuthenticated || _state == State::Authenticating;
    if (loginButton) {
        loginButton->gameObject()->SetActive(login);
        loginButton->setIsEnabled(_state == State::NotAuthenticated);
    }
    if (accountButton) accountButton->gameObject()->SetActive(signedIn);
    if (signedIn && accountButtonText)
        if (const Network::OAuthGate* gate = SSO::RootGate(); gate && gate->UserDetailsRecord())
            accountButtonText->setText(gate->UserDetailsRecord()->LoginName().value_or(""));
}

void LoginBannerContentController::Update() {
    const float dt = engine::Time::deltaTime();
    if (_collapseTimerRunning) {
        _collapseTimer -= dt;
        if (_collapseTimer <= 0.0f) {
            StopTimer();
            // The display state changes but _state does not, so Set_State below leaves the banner
            // folded as long as the account state stays the same.
            if (_displayState != DisplayState::Partial) ChangeDisplayState(DisplayState::Partial);
        }
    }
    // Kept from before Set_State so that the avatar code at the end can recognise the frame on
    // which the player becomes signed in.
    const State before = _state;
    Set_State(ComputeState());
    ShowIndicators();
    if (contentTransform && _target) {
        // Covers a fraction of the remaining distance each frame: at dt = 0.02 s f is 0.2, so 100
        // units left become 80. From dt = 0.1 s on, the clamp holds f at 1 and the content lands
        // on the target instead of overshooting.
        const float f = std::clamp(dt * _collapseAnimationSmoothing, 0.0f, 1.0f);
        const glm::vec2 current = AnchoredPosition(*contentTransform);
        SetAnchoredPosition(*contentTransform, current + f * (AnchoredPosition(*_target) - current));
    }
    // Runs on the change into Authenticated only, not on each signed-in frame. Coming back from
    // Error counts as such a change, so the avatar is requested again after a network loss.
    if (_state == State::Authenticated && before != State::Authenticated) {
        Utils::AvatarManager* avatars = Utils::AvatarManager::Instance();
        const Network::OAuthGate* gate = SSO::RootGate();
        if (avatars && avatarImage && gate && gate->UserDetailsRecord() && gate->UserDetailsRecord()->UserId() > 0) {
            engine::Ref<LoginBannerContentController> self = this;
            // Raised before the call, so that a callback running during the call could still lower
            // it.
            _avatarPending = true;
            _avatarRetrieval = avatars->LoadPlayerAvatar(gate->UserDetailsRecord()->UserId(), avatarImage, [self](bool) {
                if (!self) return;
                self->_avatarRetrieval = nullptr;
                self->_avatarPending = false;
            });
            if (!_avatarRetrieval) _avatarPending = false;  // from the cache: nothing pending
        }
    }
}

// Starts a sign-in through the gate and keeps the request id for OnDisable. The callback clears
// the id first, so a finished request is not cancelled later. Only a failure is handled here;
// after a success, Update picks up the new state from the gate.
void LoginBannerContentController::OnLoginButtonClicked() {
    Network::OAuthGate* gate = SSO::RootGate();
    if (!gate) return;
    gate->SetConnectPath(std::string("organic"));
    engine::Ref<LoginBannerContentController> self = this;
    _tokenRequestId = gate->GetPrivateAccessToken(false, [self](Network::OAuthErrorPtr error) {
        if (!self) return;
        self->_tokenRequestId.reset();
        if (!error || self->_state == State::Error) return;
        // Stored as is: the next frame's state computation takes over again.
        self->_state = State::Error;
        // Writing _state directly bypasses DisplayFor, so the fold to Partial that it gives for
        // Error is done by hand.
        if (self->_displayState != DisplayState::Partial) self->ChangeDisplayState(DisplayState::Partial);
    });
}

// The first click on a folded banner only opens it, whatever the account state; a further click
// then selects the account or starts the login. An open banner ignores clicks while signing in or
// in error.
void LoginBannerContentController::OnBannerClicked() {
    if (_displayState == DisplayState::Partial) {
        ChangeDisplayState(DisplayState::TemporaryFull);
    } else if (_state == State::Authenticated) {
        LoginBannerDidSelectAccount.Invoke();
    } else if (_state == State::NotAuthenticated) {
        OnLoginButtonClicked();
    }
}

}  // namespace VelmoraNet::UserInterface
