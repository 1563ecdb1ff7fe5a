#pragma once
// ValidatedAccountPopUp: asks a user whose account is not validated yet to confirm it: four help
// pages, sending the confirmation e-mail again, changing the address, trying again. Its static
// CheckRequiredValidatedAccount answers at once for a validated account or one younger than the
// allowed days, and shows the pop-up otherwise. Made from the interface skin's
// `validatedAccountPopUpPrefab`; sized and faded by the responsive pop-up on its root. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/account/Network/RestApi/User.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIButton;
class UIInput;
class UILabel;
class UISprite;
}  // namespace engine::ui
namespace VelmoraNet::Utils {
class ActivityIndicatorButton;
}
namespace VelmoraNet::Network::RestApi {
class UserEmailNewsletterUpdateEmailEndpoint;
}

namespace VelmoraNet::UserInterface::SSO {

class ValidatedAccountPopUp final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "ValidatedAccountPopUp";
    static constexpr int kHelpPages = 4;
    static constexpr float kCurrentPageAlpha = 1.0f, kOtherPageAlpha = 0.25f;

    static void Describe(engine::assets::TypeBuilder<ValidatedAccountPopUp>& t);

    /// Answers true at once when the gate's record is validated, or joined fewer than `days` days
    /// ago (fractional, local clock); otherwise (also without a record) shows the pop-up, whose
    /// dismissal answers. completion may be empty.
    static void CheckRequiredValidatedAccount(std::function<void(bool success)> completion,
                                              double numberOfDaysAllowedWithoutAccountConfirmation);

    void _Init(std::function<void(bool success)> completion) { _completion = std::move(completion); }

    // Handlers bound to the template's controls.
    void OnCloseButtonClicked() { Dismiss(false); }
    void OnMessageButtonClicked();
    void OnSendAgainButtonClicked();
    void OnChangeEmailButtonClicked();
    void OnEmailValueChanged();
    void OnTryAgainButtonClicked();
    void OnConfirmEmailChangeClicked();
    void OnCancelEmailChangeClicked();

    int CurrentHelpMessageIndex() const { return _currentHelpMessageIndex; }
    /// Dismissed and fading out: no longer the shown pop-up.
    bool isDismissing() const { return dismissing_; }

    engine::Ref<engine::GameObject> _confirmAccountPanel, _changeEmailPanel;
    engine::Ref<engine::ui::UILabel> _message;
    std::vector<engine::Ref<engine::ui::UISprite>> _messageIndexIndicator;
    engine::Ref<Utils::ActivityIndicatorButton> _sendAgainButton, _changeEmailButton, _tryAgainButton;
    engine::Ref<engine::ui::UIInput> _emailInputField;
    engine::Ref<engine::GameObject> _errorIndicator;
    engine::Ref<engine::ui::UILabel> _errorMessage;
    engine::Ref<engine::ui::UIButton> _submitButton;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowConfirmPage();
    void DrawHelpPage();
    void OnUserDetailsUpdated(const std::optional<Network::RestApi::User>& user);
    /// Aborts a running update, fades out, destroys the pop-up, then answers (once).
    void Dismiss(bool success);
    void SetConfirmButtonsBusy(Utils::ActivityIndicatorButton* waiting, bool busy);
    void ShowError(const std::string& text);
    void AbortUpdate();
    bool _IsNewEmailValid() const;
    static std::optional<std::string> CurrentEmail();

    int _currentHelpMessageIndex = 0;
    std::function<void(bool success)> _completion;
    std::shared_ptr<Network::RestApi::UserEmailNewsletterUpdateEmailEndpoint> _endpoint;
    bool dismissing_ = false;
    bool subscribed_ = false;
};

}  // namespace VelmoraNet::UserInterface::SSO
