#pragma once
// SSOManager: the services library's own sign-in and sign-up wizard, made from the interface
// skin's `ssoPrefab`. Its static InstantiateSSO is a sign-in handler that a token gate can be given
// (SetSSOHandler); nothing in this program gives it, the game's login panel is the default. Seven
// panels: do you have an account, login and password, a new account's e-mail and password, the
// password's confirmation, age and newsletter, the newsletter offer, and a message. Its static
// InstantiateUpdateEmailPopUp is the gate's update-e-mail reminder. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/AccountRecords.h"
#include "services/account/UserInterface/SSO/SSOPanels.h"

namespace VelmoraNet::Network::RestApi {
class UserSearchEndpoint;
class UserPasswordResetPasswordEndpoint;
class UserUserSignUpEndpoint;
}  // namespace VelmoraNet::Network::RestApi

namespace VelmoraNet::UserInterface::SSO {

class SSOManager final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "SSOManager";
    static constexpr float _delayBetweenChecks = 0.25f;  ///< seconds between an e-mail change and its search

    struct UI {
        static void Describe(engine::assets::TypeBuilder<UI>& t);
        engine::Ref<SSOBasePanel> DoYouHaveAnAccountPanel;
        engine::Ref<SSOLoginAndPasswordPanel> LoginPanel;
        engine::Ref<SSOCreateNewAccountPanel> CreateNewAccountPanel;
        engine::Ref<SSOConfirmNewAccountPanel> ConfirmNewAccountPanel;
        engine::Ref<SSOValidateNewAccountPanel> ValidateNewAccountPanel;
        engine::Ref<SSOWelcomePanel> WelcomePanel;
        engine::Ref<SSOOKPanel> OkPanel;
    };
    static void Describe(engine::assets::TypeBuilder<SSOManager>& t);

    /// A sign-in handler: opens the wizard, unless one is open (then only an Error is logged).
    /// connectPath is not used. Without a template the wizard cannot open: logged, and onAbort runs
    /// so the gate's waiting callers are answered.
    static void InstantiateSSO(Network::SSOAuthenticate authenticate, Network::OnSSOSucceeded onSuccess,
                               Network::AbortSSO onAbort, std::optional<std::string> connectPath);
    /// Shows the update-e-mail pop-up and calls onComplete(success) once it has closed; a second
    /// pop-up is refused with an Error and its onComplete gets false at once. onComplete may be empty.
    static void InstantiateUpdateEmailPopUp(std::function<void(bool success)> onComplete);

    /// Keeps the three delegates and shows the do-you-have-an-account panel.
    void Init(Network::SSOAuthenticate authenticate, Network::OnSSOSucceeded onSSOSucceed,
              Network::AbortSSO abortSSO);

    // Handlers bound to the template's controls.
    void DoYouHaveAnAccountPanel_Yes();
    void DoYouHaveAnAccountPanel_No();
    void LoginPanel_Yes();
    void LoginPanel_No();
    void LoginPanel_ResetPassword();
    void ChooseALoginNamePanel_Yes();
    void ChooseALoginNamePanel_No();
    void ChooseALoginNamePanel_OnLoginNameInputChange();
    void ChooseALoginNamePanel_OnPasswordInputChange();
    void ConfirmAccountPanel_Yes();
    void ConfirmAccountPanel_No();
    void ConfirmAccountPanel_OnConfirmationInputChange();
    void ValidateAccountPanel_Yes();
    void ValidateAccountPanel_No();
    void ValidateAccountPanel_OnHasRequiredAgeChange();
    void WelcomePanel_Yes();
    void WelcomePanel_No();
    /// The close control: endpoints aborted, panels hidden, then the abort wrapper.
    void Abort();

    const UI& ui() const { return _ui; }
    /// Fading out after success or abort: no longer the open wizard.
    bool isClosing() const { return closing_; }
    const std::string& lastError() const { return _lastError; }
    bool didResetPassword() const { return _didResetPassword; }
    const std::optional<Network::RestApi::UserSearchResult>& user() const { return _user; }

    UI _ui;

private:
    using Found = std::function<void(const Network::RestApi::UserSearchResult&)>;

    void HideAllPanels();
    /// Hides every panel, then shows `panel` (its plain Show).
    void ShowOnly(SSOBasePanel* panel);
    /// A message's OK action that returns to `panel` while the wizard lives.
    std::function<void()> BackTo(SSOBasePanel* panel);
    void ShowLoginPanel(const std::optional<std::string>& initialLogin);
    void ShowMessage(const std::string& titleKey, const std::string& message, std::function<void()> onOk,
                     SSOOKPanel::MessageType type);
    /// Searches the typed login (an e-mail by address, anything else by login) and hands a match on.
    void SearchUser(const std::string& login, std::shared_ptr<Network::RestApi::UserSearchEndpoint>& slot,
                    bool byEmail, Found onFound);
    void LoginNotFound(const std::string& messageKey);
    void AuthenticateFound(const Network::RestApi::UserSearchResult& user);
    void ResetPasswordOf(const Network::RestApi::UserSearchResult& user);
    void AbortLoginEndpoints();
    void AbortAccountEndpoints();
    engine::Routine CheckEmailAvailability(std::string email);
    void _AuthenticateAfterCreated();
    void _AfterSignUpGrant(Network::OAuthErrorPtr error);
    /// The wizard's one way out: fades out, destroys the object, then runs `then` (once).
    void Close(std::function<void()> then);

    // Kept for the template's own use; nothing in the wizard's flow calls them.
    void _LoginPanel_QuickSearchUser();
    void _WelcomePanelContinueAccountCreation();
    void _AbortChooseALoginNamePanel() {}
    void _AbortConfirmAccountPanel() {}

    std::optional<Network::RestApi::UserSearchResult> _user;
    bool _didResetPassword = false;
    std::string _lastError;
    Network::SSOAuthenticate _SSOAuthenticate;
    Network::OnSSOSucceeded _onSSOSucceed;
    Network::AbortSSO _abortSSO;
    std::shared_ptr<Network::RestApi::UserSearchEndpoint> _searchByLoginOrEmailEndpoint;
    std::shared_ptr<Network::RestApi::UserPasswordResetPasswordEndpoint> _resetPasswordEndpoint;
    std::shared_ptr<Network::RestApi::UserSearchEndpoint> _searchByEmailEndpoint;
    std::shared_ptr<Network::RestApi::UserSearchEndpoint> _searchByCreateEmailEndpoint;
    std::shared_ptr<Network::RestApi::UserUserSignUpEndpoint> _userSignUpEndpoint;
    bool closing_ = false;
};

}  // namespace VelmoraNet::UserInterface::SSO
