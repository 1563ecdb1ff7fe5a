/*
 * Runs a sign-in and sign-up wizard in which one panel at a time is on screen and the button
 * handlers decide which comes next. Signing in takes two requests: the typed login or e-mail is
 * first searched for an account, then the login name of the account found goes with the password
 * to the authenticate delegate. Password reset starts with the same search and continues with the
 * user id. Answers arrive later through callbacks that hold the wizard by Ref and do nothing once
 * it is gone. Success and abort both end in Close, where the first of them wins.
 */
#include "services/account/UserInterface/SSO/SSOManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "services/account/Network/RestApi/SearchEndpoints.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/EmailFormatValidator.h"
#include "services/interface/UserInterface/InterfaceSkin.h"

namespace VelmoraNet::UserInterface::SSO {

using Foundation::VelmLogger;
using Network::RestApi::UserSearchResult;
using MessageType = SSOOKPanel::MessageType;

namespace {

std::string ErrorText(const Network::WebError& error) {
    return error.ToString();
}

// True only for an error that came back as an API response. SearchUser uses it to tell a refused
// search from a failed connection, and a null error counts as false.
bool IsApiError(const Network::WebErrorPtr& error) {
    return error && error->ToChildError<Network::RestApi::ApiResponseError>() != nullptr;
}

}  // namespace

// The strings are the names under which the template's data finds the panels, so renaming a C++
// member must leave its string as it is.
void SSOManager::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("DoYouHaveAnAccountPanel", &UI::DoYouHaveAnAccountPanel)
        .Field("LoginPanel", &UI::LoginPanel)
        .Field("CreateNewAccountPanel", &UI::CreateNewAccountPanel)
        .Field("ConfirmNewAccountPanel", &UI::ConfirmNewAccountPanel)
        .Field("ValidateNewAccountPanel", &UI::ValidateNewAccountPanel)
        .Field("WelcomePanel", &UI::WelcomePanel)
        .Field("OkPanel", &UI::OkPanel);
}

// The handler names do not match the panel fields one to one: the ChooseALoginNamePanel handlers
// work on CreateNewAccountPanel, the ConfirmAccountPanel ones on ConfirmNewAccountPanel and the
// ValidateAccountPanel ones on ValidateNewAccountPanel.
void SSOManager::Describe(engine::assets::TypeBuilder<SSOManager>& t) {
    t.Field("_ui", &SSOManager::_ui)
        .Method("DoYouHaveAnAccountPanel_Yes", &SSOManager::DoYouHaveAnAccountPanel_Yes)
        .Method("DoYouHaveAnAccountPanel_No", &SSOManager::DoYouHaveAnAccountPanel_No)
        .Method("LoginPanel_Yes", &SSOManager::LoginPanel_Yes)
        .Method("LoginPanel_No", &SSOManager::LoginPanel_No)
        .Method("LoginPanel_ResetPassword", &SSOManager::LoginPanel_ResetPassword)
        .Method("ChooseALoginNamePanel_Yes", &SSOManager::ChooseALoginNamePanel_Yes)
        .Method("ChooseALoginNamePanel_No", &SSOManager::ChooseALoginNamePanel_No)
        .Method("ChooseALoginNamePanel_OnLoginNameInputChange",
                &SSOManager::ChooseALoginNamePanel_OnLoginNameInputChange)
        .Method("ChooseALoginNamePanel_OnPasswordInputChange",
                &SSOManager::ChooseALoginNamePanel_OnPasswordInputChange)
        .Method("ConfirmAccountPanel_Yes", &SSOManager::ConfirmAccountPanel_Yes)
        .Method("ConfirmAccountPanel_No", &SSOManager::ConfirmAccountPanel_No)
        .Method("ConfirmAccountPanel_OnConfirmationInputChange",
                &SSOManager::ConfirmAccountPanel_OnConfirmationInputChange)
        .Method("ValidateAccountPanel_Yes", &SSOManager::ValidateAccountPanel_Yes)
        .Method("ValidateAccountPanel_No", &SSOManager::ValidateAccountPanel_No)
        .Method("ValidateAccountPanel_OnHasRequiredAgeChange",
                &SSOManager::ValidateAccountPanel_OnHasRequiredAgeChange)
        .Method("WelcomePanel_Yes", &SSOManager::WelcomePanel_Yes)
        .Method("WelcomePanel_No", &SSOManager::WelcomePanel_No)
        .Method("Abort", &SSOManager::Abort);
}

// ---------------------------------------------------------------- opening and closing

void SSOManager::InstantiateSSO(Network::SSOAuthenticate authenticate, Network::OnSSOSucceeded onSuccess,
                                Network::AbortSSO onAbort, std::optional<std::string>) {
    // One that is fading out on its way to the gate's answer does not count: an answer may open the next.
    const auto open = engine::FindObjectsOfType<SSOManager>(true);
    // One wizard that is not closing is enough to refuse the call. The new delegates are then
    // dropped without being run, and the open wizard keeps its own.
    if (std::any_of(open.begin(), open.end(), [](const SSOManager* m) { return !m->isClosing(); })) {
        VelmLogger::Error(_kModuleName, std::string_view("Try to InstantiateSSO twice"));
        return;
    }
    SSOManager* manager =
        InstantiateFromSkin<SSOManager>(&InterfaceSkin::ssoPrefab, _kModuleName, "sign-in wizard");
    if (!manager) {
        // The gate's callers would otherwise wait for a wizard that never shows.
        if (onAbort) onAbort();
        return;
    }
    // The delegates given to Init are wrappers around the caller's own. They hold a Ref instead of
    // the raw pointer because an answer can come after the wizard is destroyed, and they route
    // through Close so that the caller hears the outcome only after the fade.
    engine::Ref<SSOManager> self = manager;
    manager->Init(
        std::move(authenticate),
        [self, onSuccess] {
            if (SSOManager* m = self.get()) m->Close(onSuccess);
        },
        [self, onAbort] {
            if (SSOManager* m = self.get()) m->Close(onAbort);
        });
}

void SSOManager::Close(std::function<void()> then) {
    if (closing_) return;
    // Set before the fade starts, so a second Close returns at once and its `then` is dropped. If
    // a success is followed by a press on the close control during the fade, only the success
    // callback runs.
    closing_ = true;
    FadeOutAndDestroy(*this, std::move(then));
}

// The delegates are stored before the first panel shows, because from then on its buttons can lead
// to code that uses them. The success and abort delegates kept here are expected to close the
// wizard; nothing else in the flow does.
void SSOManager::Init(Network::SSOAuthenticate authenticate, Network::OnSSOSucceeded onSSOSucceed,
                      Network::AbortSSO abortSSO) {
    _SSOAuthenticate = std::move(authenticate);
    _onSSOSucceed = std::move(onSSOSucceed);
    _abortSSO = std::move(abortSSO);
    ShowOnly(_ui.DoYouHaveAnAccountPanel.get());
}

void SSOManager::HideAllPanels() {
    SSOBasePanel* panels[] = {_ui.DoYouHaveAnAccountPanel.get(),
                              _ui.LoginPanel.get(),
                              _ui.CreateNewAccountPanel.get(),
                              _ui.ConfirmNewAccountPanel.get(),
                              _ui.ValidateNewAccountPanel.get(),
                              _ui.WelcomePanel.get(),
                              _ui.OkPanel.get()};
    for (SSOBasePanel* panel : panels)
        if (panel) panel->Hide();
}

// A null panel is allowed and leaves the wizard with nothing on screen.
void SSOManager::ShowOnly(SSOBasePanel* panel) {
    HideAllPanels();
    if (panel) panel->Show();
}

std::function<void()> SSOManager::BackTo(SSOBasePanel* panel) {
    // Both the wizard and the target are held by Ref, since the action is kept by the message
    // panel until OK is pressed. If only the target is gone, ShowOnly gets null and just hides the
    // rest.
    return [self = engine::Ref<SSOManager>(this), target = engine::Ref<SSOBasePanel>(panel)] {
        if (SSOManager* m = self.get()) m->ShowOnly(target.get());
    };
}

void SSOManager::ShowLoginPanel(const std::optional<std::string>& initialLogin) {
    HideAllPanels();
    // ShowOnly would call the plain Show; this overload is needed to hand over the login to start
    // with, such as the text typed before an error message covered the panel.
    if (SSOLoginAndPasswordPanel* login = _ui.LoginPanel.get()) login->Show(initialLogin);
}

// The title is a key and is localized here, while the message is shown as given, so callers
// localize it first. `onOk` has to lead somewhere, because the other panels are hidden by now.
void SSOManager::ShowMessage(const std::string& titleKey, const std::string& message,
                             std::function<void()> onOk, MessageType type) {
    HideAllPanels();
    if (SSOOKPanel* ok = _ui.OkPanel.get()) ok->Show(Localized(titleKey), message, std::move(onOk), type);
}

void SSOManager::Abort() {
    // Requests are stopped before the panels are touched, so that an answer does not bring up a
    // panel or message after the hiding below. The abort delegate comes last because it starts the
    // fade that ends in the wizard's destruction.
    AbortLoginEndpoints();
    // A sign-up or search still on its way must not go on into a wizard that is closing.
    AbortAccountEndpoints();
    if (SSOWelcomePanel* welcome = _ui.WelcomePanel.get()) welcome->AbortEndpoints();
    SSOBasePanel* panels[] = {_ui.LoginPanel.get(), _ui.ValidateNewAccountPanel.get(),
                              _ui.WelcomePanel.get()};
    for (SSOBasePanel* panel : panels)
        if (panel) panel->SwitchWaitingPanelMode(false);
    HideAllPanels();
    if (_abortSSO) _abortSSO();
}

// ---------------------------------------------------------------- do you have an account

void SSOManager::DoYouHaveAnAccountPanel_Yes() {
    const Network::OAuthGate* gate = RootGate();
    std::optional<std::string> latest;
    // With no gate, or a gate without a remembered name, `latest` stays empty and the login panel
    // opens without a suggestion.
    if (gate && !gate->LatestLoginName().empty()) latest = gate->LatestLoginName();
    ShowLoginPanel(latest);
}

void SSOManager::DoYouHaveAnAccountPanel_No() {
    ShowOnly(_ui.CreateNewAccountPanel.get());
}

// ---------------------------------------------------------------- login panel

void SSOManager::LoginPanel_Yes() {
    SSOLoginAndPasswordPanel* login = _ui.LoginPanel.get();
    if (!login || !login->AreRequirementsMet()) return;
    // Waiting must start before the search. SearchUser can fail before it returns, and
    // LoginNotFound then switches waiting off; in the other order the panel would be left waiting
    // with no request under way.
    login->SwitchWaitingPanelMode(true, SSOBasePanel::kConfirmButton);
    const std::string typed = login->Login();
    // The form of the text picks the search: "red_fox" is not an e-mail and is searched as a login
    // name. The raw `this` in the callback is used only after SearchUser has found the wizard
    // alive through its Ref.
    SearchUser(typed, _searchByLoginOrEmailEndpoint, Utils::EmailFormatValidator::IsValidEmail(typed),
               [this](const UserSearchResult& user) { AuthenticateFound(user); });
}

// `slot` is a reference to the member that will own the endpoint. The caller picks it, which keeps
// the request alive after this function returns and lets AbortLoginEndpoints reach it.
void SSOManager::SearchUser(const std::string& typed,
                            std::shared_ptr<Network::RestApi::UserSearchEndpoint>& slot, bool byEmail,
                            Found onFound) {
    using namespace Network::RestApi;
    try {
        if (byEmail) {
            slot = std::make_shared<UserSearchByEmailEndpoint>(typed, Extras::None);
        } else {
            slot = std::make_shared<SearchByLoginEndpoint>(typed, Extras::None, -1, -1);
        }
    } catch (const std::invalid_argument& e) {
        VelmLogger::Error(_kModuleName, std::string_view(e.what()));
        LoginNotFound("SSO.LoginPanel.LoginEmailInvalidMessage");
        return;
    }
    engine::Ref<SSOManager> self = this;
    // `typed` and `onFound` are captured by value because the callback can run after the caller's
    // strings and lambdas are gone.
    slot->Execute(
        [self, typed, onFound](std::optional<UserSearchEndpoint::Result> result, Network::WebErrorPtr error) {
            SSOManager* m = self.get();
            if (!m) return;
            if (error) {
                if (SSOLoginAndPasswordPanel* login = m->_ui.LoginPanel.get())
                    login->SwitchWaitingPanelMode(false);
                m->_lastError = ErrorText(*error);
                // An API answer is shown as "not found" with the error's text on a second line;
                // any other error is shown as a connection problem without details. _lastError
                // keeps the error text in both cases.
                const std::string text =
                    IsApiError(error) ? Localized("SSO.Error.LoginOrEmailNotFound") + "\n" + ErrorText(*error)
                                      : Localized("SSO.Error.UnableToConnect");
                m->ShowMessage(
                    "Standard.Error.Title", text,
                    [self, typed] {
                        if (SSOManager* again = self.get()) again->ShowLoginPanel(typed);
                    },
                    MessageType::Error);
                return;
            }
            // The count and the list are checked separately because front() on an empty list is
            // undefined behaviour. A count of 3 with no elements is therefore handled as not
            // found.
            if (!result || result->TotalElement <= 0 || result->Elements.empty()) {
                m->LoginNotFound("SSO.Error.LoginOrEmailNotFound");
                return;
            }
            onFound(result->Elements.front());
        });
}

// Used for a malformed address as well as for a search without a match, so both leave the same
// code in _lastError. The error appears on the login panel itself, where the text can be corrected
// at once, and the panel is made usable again.
void SSOManager::LoginNotFound(const std::string& messageKey) {
    _lastError = "invalid_pseudo_or_email";
    SSOLoginAndPasswordPanel* login = _ui.LoginPanel.get();
    if (!login) return;
    login->ShowError(Localized(messageKey));
    login->SelectLogin();
    login->SwitchWaitingPanelMode(false);
}

// Second half of signing in, run when the search has found an account. The password is read from
// the panel now, not when the button was pressed, so the panel must still hold it.
void SSOManager::AuthenticateFound(const UserSearchResult& user) {
    SSOLoginAndPasswordPanel* login = _ui.LoginPanel.get();
    if (!login || !_SSOAuthenticate) return;
    _user = user;
    login->SwitchWaitingPanelMode(true, SSOBasePanel::kConfirmButton);
    const std::string typed = login->Login();
    engine::Ref<SSOManager> self = this;
    // The account's own login name: a typed e-mail is not what the password grant knows.
    _SSOAuthenticate(user.LoginName(), login->Password(), [self, typed](Network::OAuthErrorPtr error) {
        SSOManager* m = self.get();
        if (!m) return;
        SSOLoginAndPasswordPanel* panel = m->_ui.LoginPanel.get();
        // Waiting ends before the outcome is looked at, so success, a wrong password and a failed
        // request all leave the panel released.
        if (panel) panel->SwitchWaitingPanelMode(false);
        if (!error) {
            if (m->_onSSOSucceed) m->_onSSOSucceed();
            return;
        }
        // Any status from 400 to 499 is taken as a wrong login and password pair and keeps the
        // user on the panel. A 401 lands here; a 503 falls through to the connection message,
        // whose OK returns to the panel with the typed login.
        if (error->status >= 400 && error->status <= 499) {
            m->_lastError = "wrong_password";
            if (panel) {
                panel->ShowError(Localized("SSO.Error.BadLoginPasswordCombination"));
                panel->SelectLogin();
            }
            return;
        }
        m->_lastError = ErrorText(*error);
        m->ShowMessage(
            "Standard.Error.Title", Localized("SSO.Error.UnableToConnect") + "\n\n" + ErrorText(*error),
            [self, typed] {
                if (SSOManager* again = self.get()) again->ShowLoginPanel(typed);
            },
            MessageType::Error);
    });
}

void SSOManager::AbortLoginEndpoints() {
    // The loop goes over pointers to the members so that reset() empties the members themselves
    // and not copies. Each endpoint is aborted before it is released, and an empty slot is
    // skipped, so calling this twice does no harm.
    for (auto* slot : {&_searchByLoginOrEmailEndpoint, &_searchByEmailEndpoint})
        if (*slot) (*slot)->Abort(), slot->reset();
    if (_resetPasswordEndpoint) _resetPasswordEndpoint->Abort(), _resetPasswordEndpoint.reset();
}

void SSOManager::LoginPanel_No() {
    // Leaving the panel gives up its search or reset first; otherwise an answer could still show a
    // message over the panel opened below.
    AbortLoginEndpoints();
    if (SSOLoginAndPasswordPanel* login = _ui.LoginPanel.get()) login->SwitchWaitingPanelMode(false);
    ShowOnly(_ui.DoYouHaveAnAccountPanel.get());
}

void SSOManager::LoginPanel_ResetPassword() {
    SSOLoginAndPasswordPanel* login = _ui.LoginPanel.get();
    if (!login) return;
    const std::string typed = login->Login();
    // An empty login asks nothing; the panel is not left waiting for an answer that never comes.
    if (typed.empty()) return;
    // A reset accepts only an e-mail, unlike signing in. A plain login name is turned down here
    // without a request.
    if (!Utils::EmailFormatValidator::IsValidEmail(typed)) {
        LoginNotFound("SSO.LoginPanel.LoginEmailInvalidMessage");
        return;
    }
    login->SwitchWaitingPanelMode(true, SSOLoginAndPasswordPanel::kResetPasswordButton);
    // The search is needed because the reset request takes a user id, which the typed address does
    // not give. It has its own slot, separate from the one used for signing in.
    SearchUser(typed, _searchByEmailEndpoint, true,
               [this](const UserSearchResult& user) { ResetPasswordOf(user); });
}

// Last step of the reset, reached once the search has found the account. The panel stays in
// waiting mode from the button press until this request answers.
void SSOManager::ResetPasswordOf(const UserSearchResult& user) {
    const std::string typed = _ui.LoginPanel ? _ui.LoginPanel->Login() : std::string();
    _resetPasswordEndpoint =
        std::make_shared<Network::RestApi::UserPasswordResetPasswordEndpoint>(user.UserId());
    engine::Ref<SSOManager> self = this;
    // Shared by both outcomes: OK on either message returns to the login panel with the typed
    // address filled in, ready for another try or for the new password.
    auto back = [self, typed] {
        if (SSOManager* again = self.get()) again->ShowLoginPanel(typed);
    };
    _resetPasswordEndpoint->Execute([self, back](Network::WebErrorPtr error) {
        SSOManager* m = self.get();
        if (!m) return;
        if (SSOLoginAndPasswordPanel* login = m->_ui.LoginPanel.get()) login->SwitchWaitingPanelMode(false);
        if (error) {
            m->ShowMessage("Standard.Error.Title", Localized("SSO.Error.UnableToConnect"), back,
                           MessageType::Error);
        } else {
            m->ShowMessage("SSO.PasswordReset.Title", Localized("SSO.PasswordReset.Message"), back,
                           MessageType::Standard);
        }
        m->_didResetPassword = true;
    });
}

void SSOManager::_LoginPanel_QuickSearchUser() {
    SSOLoginAndPasswordPanel* login = _ui.LoginPanel.get();
    if (!login || !Utils::EmailFormatValidator::IsValidEmail(login->Login())) return;
    // Only remembers the account found; no password grant or reset follows. It shares its slot
    // with the reset search, so AbortLoginEndpoints covers it too.
    SearchUser(login->Login(), _searchByEmailEndpoint, true,
               [this](const UserSearchResult& user) { _user = user; });
}

}  // namespace VelmoraNet::UserInterface::SSO
