#pragma once
// The panels of the sign-in wizard beyond the plain do-you-have-an-account one: login and
// password, the new account's e-mail and password, the password's confirmation, age and newsletter,
// the newsletter offer, and the message panel. Each reaches its controls through its `_ui` record,
// set up in the wizard's template; the wizard decides what happens next. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "services/account/UserInterface/SSO/SSOBasePanel.h"

namespace engine::ui {
class UIInput;
class UILabel;
class UIPopupList;
class UIToggle;
}  // namespace engine::ui
namespace VelmoraNet::Network::RestApi {
class SubscriptionsGetListEndpoint;
class UserSubscriptionsEditSubscriptionsEndpoint;
}  // namespace VelmoraNet::Network::RestApi

namespace VelmoraNet::UserInterface::SSO {

class SSOLoginAndPasswordPanel final : public SSOBasePanel {
public:
    static constexpr int kResetPasswordButton = 2;
    /// More characters than this make a login.
    static constexpr std::size_t kLoginShortest = 3;

    struct UI {
        static void Describe(engine::assets::TypeBuilder<UI>& t);
        engine::Ref<engine::ui::UIInput> inputField;  ///< login name or e-mail
        engine::Ref<engine::ui::UIToggle> showPasswordToggle;
        engine::Ref<engine::GameObject> errorIndicator;
        engine::Ref<engine::ui::UILabel> errorMessage;
        engine::Ref<engine::ui::UIInput> passwordInputField;
    };
    static void Describe(engine::assets::TypeBuilder<SSOLoginAndPasswordPanel>& t);

    /// Puts `initialLogin` into the login field; without one the password field is cleared.
    void Show(const std::optional<std::string>& initialLogin);
    void Show() override { Show(std::nullopt); }

    std::string Login() const;
    std::string Password() const;
    /// More than three characters (not bytes).
    bool IsLoginValid() const;
    bool AreRequirementsMet() const { return IsLoginValid() && !Password().empty(); }

    void ShowError(const std::string& message);
    void HideError();
    /// Selects the login field with the caret after its last character.
    void SelectLogin();

    /// Bound to both fields' changes: hides the error and updates the buttons.
    void OnValueChanged();
    void ToggleInputFieldContentType();

    UI _ui;

protected:
    void Awake() override;
    void UpdateButtons() override;
};

class SSOCreateNewAccountPanel final : public SSOBasePanel {
public:
    enum class LoginState { Empty = 0, Searching = 1, Available = 2, Unavailable = 3, BadFormat = 4 };

    struct UI {
        static void Describe(engine::assets::TypeBuilder<UI>& t);
        engine::Ref<engine::ui::UIInput> loginNameInputField;  ///< takes the e-mail address
        engine::Color validLoginNameColor{0.18f, 0.55f, 0.27f, 1.0f};
        engine::Color invalidLoginNameColor{0.78f, 0.22f, 0.18f, 1.0f};
        engine::Ref<engine::GameObject> searchingLoginNameSpinner;
        engine::Ref<engine::ui::UILabel> loginNameMessage;
        engine::Ref<engine::ui::UIInput> passwordInputField;
        engine::Ref<engine::ui::UIToggle> showPasswordToggle;
        engine::Color strongPasswordColor{0.18f, 0.55f, 0.27f, 1.0f};
        engine::Color mediumPasswordColor{0.85f, 0.55f, 0.1f, 1.0f};
        engine::Color weakPasswordColor{0.78f, 0.22f, 0.18f, 1.0f};
        engine::Ref<engine::ui::UILabel> passwordMessage;
    };
    static void Describe(engine::assets::TypeBuilder<SSOCreateNewAccountPanel>& t);

    /// Clears both fields, state Empty, the password message hidden.
    void Show() override;

    std::string Email() const;
    /// Always none: the new account's e-mail is read through Email.
    std::optional<std::string> Login() const { return std::nullopt; }
    std::string Password() const;
    bool AreRequirementsMet() const;

    LoginState State() const { return _currentState; }
    void SetState(LoginState state);
    /// Levels 0 to 4 show their text in the strength colour; any other level hides it.
    void ShowPasswordStrength(int level);
    void ToggleInputFieldContentType();

    UI _ui;

protected:
    void Awake() override;
    void UpdateButtons() override;

private:
    LoginState _currentState = LoginState::Empty;
};

class SSOConfirmNewAccountPanel final : public SSOBasePanel {
public:
    struct UI {
        static void Describe(engine::assets::TypeBuilder<UI>& t);
        engine::Ref<engine::ui::UIInput> passwordInputField;
        engine::Ref<engine::ui::UIToggle> showPasswordToggle;
        // The three strength colours are part of the template but not used by this panel.
        engine::Color strongPasswordColor, mediumPasswordColor, weakPasswordColor;
        engine::Ref<engine::ui::UILabel> passwordMessage;
        engine::Ref<engine::ui::UIPopupList> locationDropdown;
    };
    static void Describe(engine::assets::TypeBuilder<SSOConfirmNewAccountPanel>& t);

    /// Clears the confirmation and chooses the first location.
    void Show() override;

    std::string Confirmation() const;
    /// Shows or hides the mismatch message.
    void ShowMismatch(bool shown);
    /// Chooses the location at `index` when the list has one there; the choice goes nowhere.
    void LocationOption(int index);
    void ToggleInputFieldContentType();

    UI _ui;

protected:
    void Awake() override;
};

class SSOValidateNewAccountPanel final : public SSOBasePanel {
public:
    struct UI {
        static void Describe(engine::assets::TypeBuilder<UI>& t);
        engine::Ref<engine::ui::UIToggle> userHasRequiredAgeToggle;
        engine::Ref<engine::ui::UIToggle> userSubscribeNewsletterToggle;
    };
    static void Describe(engine::assets::TypeBuilder<SSOValidateNewAccountPanel>& t);

    /// Both toggles off.
    void Show() override;

    bool HasRequiredAge() const;
    bool SubscribesToNewsletter() const;
    void SetSubscribesToNewsletter(bool subscribe);

    UI _ui;

protected:
    void UpdateButtons() override;
};

class SSOWelcomePanel final : public SSOBasePanel {
public:
    static constexpr const char* _kModuleName = "SSOWelcomePanel";
    static void Describe(engine::assets::TypeBuilder<SSOWelcomePanel>& t);

    /// Both buttons stay enabled.
    void OnValueChanged();
    /// With `status`, subscribes the signed-in user to every newsletter of the catalogue.
    void SubscribeToNewsletters(bool status);
    /// Aborts and forgets the catalogue and subscription requests.
    void AbortEndpoints();

protected:
    void UpdateButtons() override { OnValueChanged(); }

private:
    std::shared_ptr<Network::RestApi::SubscriptionsGetListEndpoint> _listEndpoint;
    std::shared_ptr<Network::RestApi::UserSubscriptionsEditSubscriptionsEndpoint> _editEndpoint;
};

class SSOOKPanel final : public SSOBasePanel {
public:
    enum class MessageType { Standard = 0, Error = 1 };

    struct UI {
        static void Describe(engine::assets::TypeBuilder<UI>& t);
        engine::Ref<engine::ui::UILabel> title;
        engine::Ref<engine::ui::UILabel> message;
        engine::Ref<engine::GameObject> standardIllustration;
        engine::Ref<engine::GameObject> errorIllustration;
    };
    static void Describe(engine::assets::TypeBuilder<SSOOKPanel>& t);

    using SSOBasePanel::Show;
    /// Sets both texts and the illustration of `type`, keeps onOk and appears.
    void Show(const std::string& title, const std::string& message, std::function<void()> onOk,
              MessageType type);
    /// Runs the kept action once and forgets it.
    void OnOkButtonClicked();

    MessageType Type() const { return type_; }

    UI _ui;

private:
    std::function<void()> _onOkAction;
    MessageType type_ = MessageType::Standard;
};

}  // namespace VelmoraNet::UserInterface::SSO
