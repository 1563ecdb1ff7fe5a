#pragma once
// Widget_SSOManager: the game's own sign-in and account panel for the account service, on the
// widget toolkit. The token gate's default sign-in handler opens it when a private token is
// needed and no stored refresh token serves. Dialogs: welcome, login, reset-password
// confirmation, login acknowledgement (after a password sign-in, until the account accepts it
// once) and user information (with the log-out confirmation). Accepting the acknowledgement runs
// the full save sync and the product-tag merge; log-out clears the local synced save, then cloud
// save, then the tokens and the cloud identity, in one frame, so the cloud copy stays. Panels,
// inputs and labels are set up with the scene; the On handlers are bound to its controls. Main
// thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/AccountRecords.h"
#include "services/account/Utils/AvatarManager.h"

namespace engine::ui {
class UIButton;
class UIInput;
class UILabel;
class UISprite;
class UIToggle;
class UITweener;
}  // namespace engine::ui
namespace VelmoraNet::Network::RestApi {
class UserSearchEndpoint;
class UserPasswordResetPasswordEndpoint;
}  // namespace VelmoraNet::Network::RestApi

namespace VelmoraNet::UserInterface::SSO {

class Widget_SSOManager : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "SSOManager";
    static constexpr const char* kIntroReminderPref = "PREF_VELMORA_NET_INTRO_REMINDER";
    static constexpr const char* kCreateAccountPath = "/en/signin";
    static constexpr float kIntroReminderDelay = 0.25f;
    /// Frames the user-information step waits for the hub's flags to catch up with a sign-in.
    static constexpr int kSignInSettleFrames = 5;

    static void Describe(engine::assets::TypeBuilder<Widget_SSOManager>& t);
    /// Makes InstantiateSSO every token gate's default sign-in handler; at start-up.
    static void Register();

    /// The sign-in handler. Without a panel in the loaded scenes an Error is logged and the gate's
    /// abort runs at once, so its waiting callers get "aborted_by_user". connectPath is not used.
    static void InstantiateSSO(Network::SSOAuthenticate authenticate, Network::OnSSOSucceeded successCallback,
                               Network::AbortSSO abortCallback, std::optional<std::string> connectPath);
    /// The one panel of the loaded scenes (inactive ones too), or null. Do not store.
    static Widget_SSOManager* Find();

    /// The panel's root is active in the hierarchy.
    bool IsVisible() const;

    // Scene-bound handlers.
    void OnSignInClicked();
    void OnCreateAccountClicked();
    void OnBackClicked();
    void OnUsernameInputChanged();
    void OnUsernameInputSubmit();
    void OnPasswordInputChanged();
    void OnCredentialsConfirmed();
    void OnSwitchPasswordVisibility();
    void OnForgotPasswordClicked();
    void OnResetInstructionsOKClicked();
    void OnAcknowledgedLogin();
    void OnCancelLoginAcknowledgement();
    void OnShowUserInfoDialog();
    void OnEditProfileClicked();
    void OnCopyAWSIdentityClicked();
    void OnLogoutClicked();
    void OnLogoutConfirmed();
    void OnLogoutCancelled();
    void OnCloseSSODialog();

    engine::Ref<engine::ui::UITweener> PanelSSOManager;
    engine::Ref<engine::ui::UITweener> PanelWelcomeDialog;
    engine::Ref<engine::GameObject> ConnectedIndicator;
    engine::Ref<engine::ui::UITweener> PanelLogin;
    engine::Ref<engine::ui::UIInput> InputUsername;
    engine::Ref<engine::ui::UIInput> InputPassword;
    engine::Ref<engine::ui::UIButton> ButtonSignIn;
    engine::Ref<engine::ui::UILabel> LabelErrorMessage;
    engine::Ref<engine::ui::UITweener> PanelUserInfo;
    engine::Ref<engine::ui::UISprite> SpriteAvatar;
    engine::Ref<engine::ui::UILabel> LabelUsername;
    engine::Ref<engine::ui::UILabel> LabelAWSIdentityCopied;
    engine::Ref<engine::ui::UILabel> LabelID;
    engine::Ref<engine::ui::UILabel> LabelName;
    engine::Ref<engine::ui::UILabel> LabelEmail;
    engine::Ref<engine::GameObject> ParentUserInfo;
    engine::Ref<engine::GameObject> ParentLogoutConfirmation;
    engine::Ref<engine::ui::UITweener> PanelResetPassword;
    engine::Ref<engine::ui::UITweener> PanelLoginAcknowledgement;
    engine::Ref<engine::ui::UIToggle> ToggleLoginAcknowledged;

    /// A sign-in this panel was opened for is waiting for its outcome (its abort is held).
    bool IsSignInPending() const { return static_cast<bool>(_abortSSO); }
    bool IsSearchPending() const { return static_cast<bool>(_searchByLoginOrEmailEndpoint); }

protected:
    void Update() override;

private:
    bool LoginRequirementsMet() const;
    bool SignInRequirementsMet() const;
    void UpdateSignInButton();
    /// Shows the login dialog with Sign In enabled as the inputs allow.
    void ShowLoginDialog();
    void ShowError(const std::string& text);
    void TryLogin();
    /// The search for the typed name (an e-mail by address, anything else by login name); null
    /// when the endpoint refuses the text (logged).
    std::shared_ptr<Network::RestApi::UserSearchEndpoint> MakeSearch();
    using Found = std::function<void(const Network::RestApi::UserSearchResult&)>;
    /// Runs the pending search; errors and an empty reply go to the error line.
    void RunSearch(Found onFound);
    void OnGrant(Network::OAuthErrorPtr error);
    void PostLoginStep();
    void ShowPanel();
    void ForgetDelegates();
    void AbortPending();

    static engine::Routine CoroutineWelcome(engine::Ref<Widget_SSOManager> self);
    static engine::Routine CoroutineLoginSuccess(engine::Ref<Widget_SSOManager> self);
    static engine::Routine CoroutineFillUserInfo(engine::Ref<Widget_SSOManager> self);

    Network::SSOAuthenticate _SSOAuthenticate;
    Network::OnSSOSucceeded _onSSOSucceed;
    Network::AbortSSO _abortSSO;
    std::optional<Network::RestApi::UserSearchResult> _userSR;
    std::shared_ptr<Network::RestApi::UserSearchEndpoint> _searchByLoginOrEmailEndpoint;
    std::shared_ptr<Network::RestApi::UserPasswordResetPasswordEndpoint> _resetPasswordEndpoint;
    Utils::AvatarManager::Handle _avatarRetrievalHandle;
    /// The frame in which Return or Tab moved from the name to the password.
    std::uint64_t _usernameSubmittedFrame = UINT64_MAX;
};

}  // namespace VelmoraNet::UserInterface::SSO
