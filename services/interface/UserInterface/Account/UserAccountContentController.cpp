/*
 * Shows the signed-in player's details, handles the panel's buttons and opens the account web site
 * in a browser. Update polls the gate each frame, derives one State from it and shows the matching
 * part; the labels are filled only when the state turns to ValidUserData. A coroutine rebuilds the
 * layout after the panel is enabled or its container changes between portrait and landscape.
 * Opening the profile is separate from the panel: it relies on the process-wide site setting and
 * the gate, and asks the site for a code before it opens a page.
 */
#include "services/interface/UserInterface/Account/UserAccountContentController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "services/account/Network/AccountNetwork.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/DateText.h"
#include "services/account/Network/RestApi/User.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/account/UserInterface/SSO/SSOManager.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/Configuration.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/ElementTools.h"
#include "services/interface/UserInterface/FontSizeHomogenizer.h"

namespace VelmoraNet::UserInterface {
namespace {

using Foundation::CoreApplication;
using Foundation::VelmLogger;

UserAccountContentController::Site& CurrentSite() {
    static UserAccountContentController::Site site;
    return site;
}

// Null when there is no application instance or its token gate is not an OAuthGate, so each caller
// has to test the result.
Network::OAuthGate* RootGate() {
    if (!CoreApplication::HasInstance()) return nullptr;
    return dynamic_cast<Network::OAuthGate*>(CoreApplication::Instance()->tokenGate());
}

/// The reply's `code` (RedirectResponseJson); empty when the reply is not one. Outside input.
std::string CodeOf(std::string_view body) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and leaves on the next line. A code that is not a string, as in {"code": 5}, also
    // ends as an empty string.
    const auto reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) return {};
    const auto code = reply.find("code");
    return code != reply.end() && code->is_string() ? code->get<std::string>() : std::string();
}

}  // namespace

void UserAccountContentController::SetAccountSite(Site site) { CurrentSite() = std::move(site); }

const UserAccountContentController::Site& UserAccountContentController::AccountSite() { return CurrentSite(); }

std::optional<std::string> UserAccountContentController::SecureAccountSiteAddress(std::string_view module) {
    if (CurrentSite().address.starts_with("https://")) return CurrentSite().address;
    VelmLogger::Error(module, std::string_view("The account web site's address is not https://: no page is opened"));
    return std::nullopt;
}

void UserAccountContentController::OpenMyVelmoraProfileInExternalBrowser() {
    // Only the presence of the address matters here; the coroutine reads the site again for
    // itself.
    if (!SecureAccountSiteAddress(_kModuleName)) return;
    CoreApplication::ExecuteCoroutine(CoroutineOpenProfile(), true);
}

engine::Routine UserAccountContentController::CoroutineOpenProfile() {
    // Copied because SetAccountSite may replace the shared site while the request is awaited; the
    // request and the page opened afterwards then use the same address.
    const Site site = CurrentSite();
    Network::OAuthGate* gate = RootGate();
    if (!gate) co_return;
    // The form carries only the client's credentials; the player's token never leaves in a request.
    engine::net::WebForm form;
    form.AddField("client_id", Network::RestAPIClientId(gate->networkParameters()));
    form.AddField("client_secret", Network::RestAPIClientSecret(gate->networkParameters()));
    engine::net::WebRequestDef def{.url = site.address + kCodePath, .method = engine::net::Method::Post};
    def.SetForm(form);
    def.caFile = site.caFile;
    // The code is expected directly in the reply: a redirect status such as 302 falls outside the
    // 200 to 299 test below and leads to the plain profile page.
    def.redirectLimit = 0;
    auto request = engine::net::WebRequest::Send(std::move(def));
    co_await request;

    const long status = request->responseCode();
    const bool replied = request->result() == engine::net::RequestResult::Success && status >= 200 && status <= 299;
    const std::string code = replied ? CodeOf(request->text()) : std::string();
    // Looked up again because the application or its gate may have gone during the await; the
    // pointer from before must not be used here. It also means the token is the one current now,
    // so a player who logged out meanwhile gets the plain profile page.
    gate = RootGate();
    const auto token = gate ? gate->AccessToken() : std::nullopt;
    // The hand-over needs both the code and a token. If either is missing, the player still
    // reaches the profile page, just without the hand-over.
    if (code.empty() || !token || token->empty()) {
        VelmLogger::Warning(_kModuleName, std::string_view("No profile hand-over code: the profile page opens instead"),
                            Foundation::ExtraInfo{{"status", status}});
        engine::Application::OpenURL(site.address + kProfilePath);
        co_return;
    }
    // Never logged: the address holds the player's token.
    engine::Application::OpenURL(site.address + kTokenPagePath + engine::net::FormEscape(code) +
                                 "&access_token=" + engine::net::FormEscape(*token));
}

// ---------------------------------------------------------------- the panel

void UserAccountContentController::Describe(engine::assets::TypeBuilder<UserAccountContentController>& t) {
    using C = UserAccountContentController;
    // The button handlers are registered here by name; this class adds no click listeners of its
    // own.
    t.Field("container", &C::container)
        .Field("shouldDisplayCloseButton", &C::shouldDisplayCloseButton)
        .Field("content", &C::content)
        .Field("activityIndicator", &C::activityIndicator)
        .Field("errorIndicator", &C::errorIndicator)
        .Field("notAuthenticatedIndicator", &C::notAuthenticatedIndicator)
        .Field("title", &C::title)
        .Field("avatarImage", &C::avatarImage)
        .Field("nameLabel", &C::nameLabel)
        .Field("loginNameLabel", &C::loginNameLabel)
        .Field("userIdentifierLabel", &C::userIdentifierLabel)
        .Field("emailLabel", &C::emailLabel)
        .Field("registeredLabel", &C::registeredLabel)
        .Field("coppaIndicator", &C::coppaIndicator)
        .Field("fontSizeHomogenizers", &C::fontSizeHomogenizers)
        .Field("closeButton", &C::closeButton)
        .Field("logoutButton", &C::logoutButton)
        .Field("getMyPasswordButton", &C::getMyPasswordButton)
        .Field("editMyProfileButton", &C::editMyProfileButton)
        .Field("updateMyEmailButton", &C::updateMyEmailButton)
        .Field("getMyPasswordResultLabel", &C::getMyPasswordResultLabel)
        .Method("OnCloseButtonClicked", &C::OnCloseButtonClicked)
        .Method("OnToggleSDKVersion", &C::OnToggleSDKVersion)
        .Method("OnLogoutButtonClicked", &C::OnLogoutButtonClicked)
        .Method("OnEditMyAccountButtonClicked", &C::OnEditMyAccountButtonClicked)
        .Method("OnGetMyPasswordButtonClicked", &C::OnGetMyPasswordButtonClicked)
        .Method("OnUpdateMyEmailButtonClicked", &C::OnUpdateMyEmailButtonClicked);
}

void UserAccountContentController::Start() {
    RefreshTitle();
}

void UserAccountContentController::OnEnable() {
    // Each enable asks for a fresh layout. Calling Update directly sets the indicators and labels
    // in the same step instead of leaving the previous ones up until the next frame.
    _needsLayout = true;
    Update();
}

void UserAccountContentController::OnDisable() {
    // Aborts and forgets both pending operations; clearing the reset request also lifts the guard
    // in OnGetMyPasswordButtonClicked.
    if (_resetPasswordRequest) _resetPasswordRequest->Abort();
    _resetPasswordRequest = nullptr;
    if (_avatarRetrieval) _avatarRetrieval->Abort();
    _avatarRetrieval = nullptr;
    // Makes the next enable count as a new change into ValidUserData, so Fill runs again and the
    // labels and avatar are refreshed.
    _state = State::Unknown;
}

void UserAccountContentController::Update() {
    if (closeButton) closeButton->gameObject()->SetActive(shouldDisplayCloseButton);
    // A container without height has no usable aspect ratio; skipping it avoids a division by zero
    // and keeps the last known value.
    if (container && container->height() > 0.0f) {
        const float aspect = container->width() / container->height();
        if (std::fabs(aspect - _containerAspect) > 1e-6f) {
            // Only a crossing of 1.0 needs another layout group: 1.2 to 0.9 asks for a layout, 1.2
            // to 1.5 just stores the new ratio. A square container counts as landscape, as it does
            // in LayoutRoutine.
            if ((aspect < 1.0f) != (_containerAspect < 1.0f)) _needsLayout = true;
            _containerAspect = aspect;
        }
    }
    const Network::OAuthGate* gate = RootGate();
    State state = State::NotAuthenticated;
    // A private token without user details means that the details are still awaited.
    if (gate && gate->HasPrivateToken()) state = gate->UserDetailsRecord() ? State::ValidUserData : State::FetchingUserData;
    // Compares with the previous state, so it must run before _state is overwritten. Details that
    // change while the state stays ValidUserData are not filled in again.
    if (state == State::ValidUserData && _state != State::ValidUserData) Fill(*gate->UserDetailsRecord());
    _state = state;

    // Parts without a reference are skipped, so a prefab may leave any of them out.
    auto show = [](const engine::Ref<engine::GameObject>& part, bool shown) {
        if (part) part->SetActive(shown);
    };
    show(content, state == State::ValidUserData);
    show(activityIndicator, state == State::FetchingUserData);
    show(errorIndicator, state == State::Error);
    show(notAuthenticatedIndicator, state != State::ValidUserData && state != State::FetchingUserData &&
                                        state != State::Error);
    // A layout request waits until there is content to show. The flag is cleared before the
    // coroutine starts, otherwise each following frame would start another one.
    if (state == State::ValidUserData && _needsLayout) {
        _needsLayout = false;
        StartCoroutine(LayoutRoutine(this));
    }
}

// Copies one user record into whichever widgets are present. Missing texts become empty, while a
// missing join date shows as "?".
void UserAccountContentController::Fill(const Network::RestApi::User& user) {
    if (nameLabel) nameLabel->setText(user.Name().value_or(""));
    if (loginNameLabel) loginNameLabel->setText(user.LoginName().value_or(""));
    if (userIdentifierLabel) userIdentifierLabel->setText("# " + std::to_string(user.UserId()));
    if (emailLabel) emailLabel->setText(user.Email().value_or(""));
    if (coppaIndicator) coppaIndicator->SetActive(user.Coppa() == true);
    if (registeredLabel)
        registeredLabel->setText(user.JoinDate() ? Network::RestApi::FormatDate(*user.JoinDate()) : std::string("?"));
    // Chooses between two buttons: a validated e-mail address offers the password mail, anything
    // else offers changing the address. Together with hiding the result label, this also undoes
    // what an earlier password request left on the panel.
    const bool validated = user.EmailValid() == true;
    if (getMyPasswordButton) getMyPasswordButton->gameObject()->SetActive(validated);
    if (updateMyEmailButton) updateMyEmailButton->gameObject()->SetActive(!validated);
    if (getMyPasswordResultLabel) getMyPasswordResultLabel->gameObject()->SetActive(false);
    if (Utils::AvatarManager* avatars = Utils::AvatarManager::Instance(); avatars && avatarImage && user.UserId() > 0) {
        engine::Ref<UserAccountContentController> self = this;
        // The handle is dropped on completion, so that OnDisable has no finished load to abort.
        // The reference is tested first because the panel may be gone by then.
        _avatarRetrieval = avatars->LoadPlayerAvatar(user.UserId(), avatarImage, [self](bool) {
            if (self) self->_avatarRetrieval = nullptr;
        });
    }
    for (const engine::Ref<FontSizeHomogenizer>& homogenizer : fontSizeHomogenizers)
        if (homogenizer) homogenizer->SetNeedsFontSizeUpdate();
}

// Replaces the container's layout group with one that fits its orientation, in two steps with the
// end of the frame between them. It works through a reference instead of a bare pointer because
// the panel can be destroyed during that wait.
engine::Routine UserAccountContentController::LayoutRoutine(engine::Ref<UserAccountContentController> self) {
    if (!self || !self->container) co_return;
    engine::GameObject* body = self->container->gameObject();
    // Hidden while it has no layout group, so the unarranged children do not show for a frame.
    body->SetActive(false);
    // Either kind may be left from the template or an earlier pass; both are removed at once, so
    // the new group is not added beside an old one.
    if (auto* row = body->GetComponent<engine::ui::HorizontalLayoutGroup>()) engine::DestroyImmediate(row);
    if (auto* column = body->GetComponent<engine::ui::VerticalLayoutGroup>()) engine::DestroyImmediate(column);
    co_await engine::EndOfFrame{};
    // Panel and container are both tested again after the wait, and body is fetched anew, since
    // the earlier pointer may no longer be valid.
    if (!self || !self->container) co_return;
    body = self->container->gameObject();
    engine::ui::HorizontalOrVerticalLayoutGroup* group = nullptr;
    // Read after the wait, so a rotation that Update noticed in the meantime is already taken into
    // account.
    if (self->_containerAspect >= 1.0f) {
        group = body->AddComponent<engine::ui::HorizontalLayoutGroup>();
        group->setChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    } else {
        group = body->AddComponent<engine::ui::VerticalLayoutGroup>();
        group->setChildAlignment(engine::ui::TextAnchor::UpperCenter);
    }
    // The same in both orientations: the group sets and stretches the children's widths but leaves
    // their heights alone.
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    body->SetActive(true);
    // Counts completed passes only; a pass that ends early at one of the tests above is not
    // included.
    ++self->_layoutPasses;
}

void UserAccountContentController::RefreshTitle() {
    if (title)
        title->setText(_displaySDKVersion ? "Version " + Foundation::SDKVersionManager::Version()
                                          : std::string(kAccountServiceName));
}

void UserAccountContentController::OnToggleSDKVersion() {
    _displaySDKVersion = !_displaySDKVersion;
    RefreshTitle();
}

// The event comes last, so listeners run after the gate has been told to log out and DisposeAWS
// has been called. It fires even if there is no gate or application.
void UserAccountContentController::OnLogoutButtonClicked() {
    if (Network::OAuthGate* gate = RootGate()) gate->LogOut();
    if (CoreApplication* root = CoreApplication::HasInstance() ? CoreApplication::Instance() : nullptr) root->DisposeAWS();
    UserDidLogOut.Invoke();
}

void UserAccountContentController::OnGetMyPasswordButtonClicked() {
    // A pending request blocks another one; the callback or OnDisable clears it.
    if (_resetPasswordRequest) return;
    Network::OAuthGate* gate = RootGate();
    if (!gate) return;
    // Disabled only once a gate is known, because the early return above would otherwise leave the
    // button disabled with no callback to enable it again.
    if (getMyPasswordButton) getMyPasswordButton->setIsEnabled(false);
    auto request = std::make_shared<Network::RestApi::UserPasswordResetPasswordEndpoint>(gate);
    // Stored before Execute, so that a callback running at once finds it set and its final reset
    // is not overwritten.
    _resetPasswordRequest = request;
    engine::Ref<UserAccountContentController> self = this;
    request->Execute([self](Network::WebErrorPtr error) {
        if (!self) return;
        if (self->getMyPasswordButton) self->getMyPasswordButton->setIsEnabled(true);
        if (engine::ui::UILabel* label = self->getMyPasswordResultLabel.get()) {
            if (!error) {
                label->setText(SSO::Localized("CommunityHub.UserAccount.EmailSent"));
            } else {
                const std::string format = SSO::Localized("Standard.Error.MessageFormat");
                // If the localized pattern cannot be formatted with the status, the raw pattern is
                // shown instead of an empty label.
                label->setText(engine::Format(format, error->status).value_or(format));
            }
            label->gameObject()->SetActive(true);
            // The result text takes the button's place until Fill runs again. Without a result
            // label the button stays visible and can be used again.
            if (self->getMyPasswordButton) self->getMyPasswordButton->gameObject()->SetActive(false);
        }
        // Cleared last, so the panel holds on to the request until its callback has done its work;
        // from here a new request can start.
        self->_resetPasswordRequest = nullptr;
    });
}

void UserAccountContentController::OnUpdateMyEmailButtonClicked() {
    SSO::SSOManager::InstantiateUpdateEmailPopUp(nullptr);
}

}  // namespace VelmoraNet::UserInterface
