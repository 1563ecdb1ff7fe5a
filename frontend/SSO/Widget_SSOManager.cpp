/*
 * Runs the sign-in panel from the gate's request to the gate's answer, and the account dialogs
 * that follow. InstantiateSSO stores three delegates and opens the welcome dialog; a confirmed
 * login first searches for the typed user, then passes the login name found and the password to
 * the authenticate delegate, and OnGrant takes the outcome. Success leads through the
 * acknowledgement check to the user information. Dialogs change by playing one tween forward and
 * another backward, and the search endpoint doubles as the flag for a search in progress.
 * Asynchronous steps hold a Ref to the panel and test it again when they resume, because the panel
 * may be gone by then.
 */
#include "frontend/SSO/Widget_SSOManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "cloudsave/CloudSave/AccountAccess.h"
#include "cloudsave/CloudSave/CloudSaveDialogs.h"
#include "cloudsave/CloudSave/MainMenuSyncingController.h"
#include "cloudsave/CloudSave/VorCloudSaveController.h"
#include "cloudsave/CloudSave/VorVelmConnectOnlineFeatures.h"
#include "cloudsave/CloudSave/VorVelmConnectUserSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "services/account/Network/RestApi/SearchEndpoints.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/EmailFormatValidator.h"
#include "services/interface/UserInterface/Account/UserAccountContentController.h"
#include "session/Models/UserCollectionManager.h"

namespace VelmoraNet::UserInterface::SSO {
namespace {

using engine::ui::Localization;
using engine::ui::UITweener;
using Foundation::VelmLogger;
using Network::RestApi::UserSearchResult;
using Qor::Common::AudioController;
using Qor::Common::SoundID;
using Qor::Core::CloudSave::CloudSaveController;
using Qor::Vor::CloudSave::VorCloudSaveController;
using Qor::Vor::CloudSave::VorVelmConnectOnlineFeatures;
using Qor::Vor::CloudSave::VorVelmConnectUserSettings;

// The small helpers here accept an unbound reference and do nothing with it, so their callers need
// no null checks of their own for widgets that a scene leaves out.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(const engine::Ref<UITweener>& tween, bool active) {
    if (tween) tween->gameObject()->SetActive(active);
}

// Tests the object's own flag, not its parents', unlike IsVisible, which asks for the whole
// hierarchy. An unbound tween counts as inactive.
bool IsActive(const engine::Ref<UITweener>& tween) {
    return tween && tween->gameObject()->activeSelf();
}

/// Activates the dialog's object and plays its tween forward. A fade-out still on its way would
/// otherwise hide the dialog when this play ends.
void ShowDialog(const engine::Ref<UITweener>& tween) {
    if (!tween) return;
    tween->ClearOnFinished();
    SetActive(tween, true);
    tween->PlayForward();
}

/// Plays the tween backward; at its end the dialog's object goes and the finished actions with it.
/// A dialog already hidden stays so (its tween does not run to call anything back).
void FadeOut(const engine::Ref<UITweener>& tween) {
    if (!tween) return;
    if (!tween->gameObject()->activeInHierarchy()) {
        tween->ClearOnFinished();
        // The object can be out of the hierarchy only because a parent is inactive. Clearing its
        // own flag as well keeps the dialog from reappearing when that parent is activated again.
        SetActive(tween, false);
        return;
    }
    // The Ref is captured by value, so the action outlives this call and can test whether the
    // tween still exists when the fade ends.
    tween->AddOnFinishedOneShot([tween] {
        SetActive(tween, false);
        if (tween) tween->ClearOnFinished();
    });
    tween->PlayReverse();
}

/// Replaces the dialog's finished actions by its deactivation, then fades it out.
void ReplaceAndFadeOut(const engine::Ref<UITweener>& tween) {
    if (!tween) return;
    // Actions left from an earlier use must go before FadeOut adds its own, or they would run at
    // the end of this fade too.
    tween->ClearOnFinished();
    FadeOut(tween);
}

void SetLabel(const engine::Ref<engine::ui::UILabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

void ShowLabel(const engine::Ref<engine::ui::UILabel>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}

// Tells an error that carries an API response from other failures. RunSearch words the first as an
// unknown name and the second as a missing connection.
bool IsApiError(const Network::WebErrorPtr& error) {
    return error && error->ToChildError<Network::RestApi::ApiResponseError>() != nullptr;
}

std::string Trimmed(std::string text) {
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // The reverse search stops at the last non-blank character and base() points just past it, so
    // " ann  " becomes "ann". Text of blanks only is already empty after the first erase, and this
    // one then removes an empty range.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

}  // namespace

void Widget_SSOManager::Describe(engine::assets::TypeBuilder<Widget_SSOManager>& t) {
    // The strings are the names under which the fields and handlers are registered, so data that
    // refers to a member by name depends on the exact spelling. Renaming a C++ member does not
    // require changing its string.
    t.Field("PanelSSOManager", &Widget_SSOManager::PanelSSOManager)
        .Field("PanelWelcomeDialog", &Widget_SSOManager::PanelWelcomeDialog)
        .Field("ConnectedIndicator", &Widget_SSOManager::ConnectedIndicator)
        .Field("PanelLogin", &Widget_SSOManager::PanelLogin)
        .Field("InputUsername", &Widget_SSOManager::InputUsername)
        .Field("InputPassword", &Widget_SSOManager::InputPassword)
        .Field("ButtonSignIn", &Widget_SSOManager::ButtonSignIn)
        .Field("LabelErrorMessage", &Widget_SSOManager::LabelErrorMessage)
        .Field("PanelUserInfo", &Widget_SSOManager::PanelUserInfo)
        .Field("SpriteAvatar", &Widget_SSOManager::SpriteAvatar)
        .Field("LabelUsername", &Widget_SSOManager::LabelUsername)
        .Field("LabelAWSIdentityCopied", &Widget_SSOManager::LabelAWSIdentityCopied)
        .Field("LabelID", &Widget_SSOManager::LabelID)
        .Field("LabelName", &Widget_SSOManager::LabelName)
        .Field("LabelEmail", &Widget_SSOManager::LabelEmail)
        .Field("ParentUserInfo", &Widget_SSOManager::ParentUserInfo)
        .Field("ParentLogoutConfirmation", &Widget_SSOManager::ParentLogoutConfirmation)
        .Field("PanelResetPassword", &Widget_SSOManager::PanelResetPassword)
        .Field("PanelLoginAcknowledgement", &Widget_SSOManager::PanelLoginAcknowledgement)
        .Field("ToggleLoginAcknowledged", &Widget_SSOManager::ToggleLoginAcknowledged)
        .Method("OnSignInClicked", &Widget_SSOManager::OnSignInClicked)
        .Method("OnCreateAccountClicked", &Widget_SSOManager::OnCreateAccountClicked)
        .Method("OnBackClicked", &Widget_SSOManager::OnBackClicked)
        .Method("OnUsernameInputChanged", &Widget_SSOManager::OnUsernameInputChanged)
        .Method("OnUsernameInputSubmit", &Widget_SSOManager::OnUsernameInputSubmit)
        .Method("OnPasswordInputChanged", &Widget_SSOManager::OnPasswordInputChanged)
        .Method("OnCredentialsConfirmed", &Widget_SSOManager::OnCredentialsConfirmed)
        .Method("OnSwitchPasswordVisibility", &Widget_SSOManager::OnSwitchPasswordVisibility)
        .Method("OnForgotPasswordClicked", &Widget_SSOManager::OnForgotPasswordClicked)
        .Method("OnResetInstructionsOKClicked", &Widget_SSOManager::OnResetInstructionsOKClicked)
        .Method("OnAcknowledgedLogin", &Widget_SSOManager::OnAcknowledgedLogin)
        .Method("OnCancelLoginAcknowledgement", &Widget_SSOManager::OnCancelLoginAcknowledgement)
        .Method("OnShowUserInfoDialog", &Widget_SSOManager::OnShowUserInfoDialog)
        .Method("OnEditProfileClicked", &Widget_SSOManager::OnEditProfileClicked)
        .Method("OnCopyAWSIdentityClicked", &Widget_SSOManager::OnCopyAWSIdentityClicked)
        .Method("OnLogoutClicked", &Widget_SSOManager::OnLogoutClicked)
        .Method("OnLogoutConfirmed", &Widget_SSOManager::OnLogoutConfirmed)
        .Method("OnLogoutCancelled", &Widget_SSOManager::OnLogoutCancelled)
        .Method("OnCloseSSODialog", &Widget_SSOManager::OnCloseSSODialog);
}

// Only a static function is registered, and it looks the panel up at each request, so this can run
// before a scene with a panel is loaded.
void Widget_SSOManager::Register() { Network::OAuthGate::SetDefaultSSOHandler(&Widget_SSOManager::InstantiateSSO); }

// ---------------------------------------------------------------- opening

Widget_SSOManager* Widget_SSOManager::Find() { return engine::FindObjectOfType<Widget_SSOManager>(true); }

void Widget_SSOManager::InstantiateSSO(Network::SSOAuthenticate authenticate, Network::OnSSOSucceeded successCallback,
                                       Network::AbortSSO abortCallback, std::optional<std::string>) {
    Widget_SSOManager* panel = Find();
    if (!panel) {
        // Nothing could ever answer the gate's waiting callers otherwise.
        VelmLogger::Error(_kModuleName, std::string_view("No login panel in the loaded scenes: the sign-in is aborted"));
        if (abortCallback) abortCallback();
        return;
    }
    // Keeps the whole root object across scene loads, so a scene change does not take the panel
    // away while the gate's callers wait for an answer.
    engine::DontDestroyOnLoad(panel->transform()->root()->gameObject());
    // The delegates are stored before the welcome routine starts, so IsSignInPending is already
    // true during its delay.
    panel->_SSOAuthenticate = std::move(authenticate);
    panel->_onSSOSucceed = std::move(successCallback);
    panel->_abortSSO = std::move(abortCallback);
    // Find also returns inactive panels, so the routine runs on the persistent object when there
    // is one and on the panel itself only as a fallback.
    if (auto* root = Qor::Common::PersistantGameObject::Instance())
        root->StartCoroutine(CoroutineWelcome(panel));
    else
        panel->StartCoroutine(CoroutineWelcome(panel));
}

// The Ref is taken by value because a coroutine keeps its own copy of such a parameter across
// suspensions. The panel is looked up through it only after the wait, and the routine ends quietly
// if it is gone.
engine::Routine Widget_SSOManager::CoroutineWelcome(engine::Ref<Widget_SSOManager> self) {
    if (QorPlayerPrefs::GetBool(kIntroReminderPref, true)) co_await engine::WaitForSeconds{kIntroReminderDelay};
    Widget_SSOManager* panel = self.get();
    if (!panel) co_return;
    panel->ShowPanel();
    SetActive(panel->PanelWelcomeDialog, true);
    // The welcome dialog is put straight into its end state instead of being played in. Its
    // finished actions are cleared first, since one left from a fade-out would deactivate the
    // dialog again.
    if (UITweener* welcome = panel->PanelWelcomeDialog.get()) {
        welcome->ClearOnFinished();
        welcome->ResetToEnd();
    }
    SetActive(panel->PanelLogin, false);
}

void Widget_SSOManager::ShowPanel() {
    // The test must come before the activation below, which could make the panel visible and so
    // suppress the sound. A panel that is already open, as when user information follows a login,
    // stays silent.
    if (!PanelSSOManager || !PanelSSOManager->gameObject()->activeInHierarchy())
        AudioController::PlaySound(SoundID::UI_PaperSlideIn);
    gameObject()->SetActive(true);
    ShowDialog(PanelSSOManager);
}

bool Widget_SSOManager::IsVisible() const { return PanelSSOManager && PanelSSOManager->gameObject()->activeInHierarchy(); }

// ---------------------------------------------------------------- welcome and login

bool Widget_SSOManager::LoginRequirementsMet() const {
    // At least four characters are needed: "anna" has size 4 and passes, "ann" has size 3 and does
    // not. Only signing in asks for this; the forgotten-password search accepts any non-empty
    // name.
    return InputUsername && InputUsername->value().size() > 3;
}

bool Widget_SSOManager::SignInRequirementsMet() const {
    return LoginRequirementsMet() && InputPassword && !InputPassword->value().empty();
}

void Widget_SSOManager::UpdateSignInButton() {
    if (ButtonSignIn) ButtonSignIn->setIsEnabled(SignInRequirementsMet());
}

void Widget_SSOManager::ShowError(const std::string& text) { SetLabel(LabelErrorMessage, text); }

void Widget_SSOManager::ShowLoginDialog() {
    ShowDialog(PanelLogin);
    // The inputs may still hold text from an earlier visit to this dialog, so the button state is
    // worked out again each time it is shown.
    UpdateSignInButton();
}

void Widget_SSOManager::OnSignInClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    ShowLoginDialog();
    FadeOut(PanelWelcomeDialog);
}

void Widget_SSOManager::OnBackClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // Only the dialog changes. The typed name and password stay, and so do the gate's delegates,
    // so the user can go on to sign in afterwards.
    ShowDialog(PanelWelcomeDialog);
    FadeOut(PanelLogin);
}

void Widget_SSOManager::OnCreateAccountClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // The address is optional; without one the click has no effect beyond its sound.
    if (auto site = UserAccountContentController::SecureAccountSiteAddress(_kModuleName))
        engine::Application::OpenURL(*site + kCreateAccountPath);
}

void Widget_SSOManager::OnUsernameInputChanged() {
    // An edit makes the last error out of date, so it is cleared at once. The password field
    // shares this handler because the button depends on both inputs.
    ShowError("");
    UpdateSignInButton();
}

void Widget_SSOManager::OnPasswordInputChanged() { OnUsernameInputChanged(); }

void Widget_SSOManager::OnUsernameInputSubmit() {
    if (!InputUsername) return;
    // MakeSearch uses the field's text as it stands, so blanks around the name are removed here.
    // The field is written only if trimming changed something.
    const std::string trimmed = Trimmed(InputUsername->value());
    if (trimmed != InputUsername->value()) InputUsername->setValue(trimmed);
    using engine::Input;
    using engine::KeyCode;
    // Focus moves on only while an Enter key is held. A call for another reason, such as from
    // OnCredentialsConfirmed after a click, just trims the name.
    if ((Input::GetKey(KeyCode::Return) || Input::GetKey(KeyCode::KeypadEnter)) && InputPassword) {
        // The same key press must not also reach the password field's own handling this frame.
        _usernameSubmittedFrame = engine::Time::frameCount();
        InputPassword->setSelected(true);
    }
}

void Widget_SSOManager::OnSwitchPasswordVisibility() {
    if (!InputPassword) return;
    // Refocusing with select-all on would mark the whole password, and the next key typed would
    // replace it. Update turns the option on again when the keyboard moves focus here from the
    // name.
    InputPassword->selectAllTextOnFocus = false;
    InputPassword->setInputType(InputPassword->inputType == engine::ui::InputType::Password
                                    ? engine::ui::InputType::Standard
                                    : engine::ui::InputType::Password);
    InputPassword->setSelected(true);
}

void Widget_SSOManager::OnCredentialsConfirmed() {
    // The name has to be trimmed before TryLogin reads it for the search.
    OnUsernameInputSubmit();
    TryLogin();
}

// Handles Tab and Enter between the two fields. Suppose the name field's own submit handling moves
// focus in frame 100: this method then finds the password selected, but the stored frame is also
// 100, so the same press does not start a login. In frame 101 GetKeyDown no longer reports that
// press. The initial UINT64_MAX matches no real frame.
void Widget_SSOManager::Update() {
    using engine::Input;
    using engine::KeyCode;
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    const bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    if (InputUsername && InputUsername->isSelected()) {
        // Tab with Shift is left out because no field of this dialog comes before the name.
        if (enter || (tab && !shift)) {
            OnUsernameInputSubmit();
            _usernameSubmittedFrame = engine::Time::frameCount();
            if (InputPassword) {
                InputPassword->selectAllTextOnFocus = true;
                InputPassword->setSelected(true);
            }
        }
    } else if (InputPassword && InputPassword->isSelected() && _usernameSubmittedFrame != engine::Time::frameCount()) {
        // Shift+Tab is tested first, since the branch below takes any other Tab, like Enter, as a
        // confirmed login.
        if (tab && shift) {
            if (InputUsername) InputUsername->setSelected(true);
        } else if (tab || enter) {
            TryLogin();
        }
    }
}

std::shared_ptr<Network::RestApi::UserSearchEndpoint> Widget_SSOManager::MakeSearch() {
    using namespace Network::RestApi;
    const std::string typed = InputUsername ? InputUsername->value() : std::string();
    // The endpoint constructors report unacceptable text by throwing std::invalid_argument. It is
    // turned into null here, so each caller decides what the user sees.
    try {
        if (Utils::EmailFormatValidator::IsValidEmail(typed))
            return std::make_shared<UserSearchByEmailEndpoint>(typed, Extras::None);
        return std::make_shared<SearchByLoginEndpoint>(typed, Extras::None, -1, -1);
    } catch (const std::invalid_argument& e) {
        VelmLogger::Error(_kModuleName, std::string_view(e.what()));
        return nullptr;
    }
}

// Needs a search endpoint already stored in the member; both callers return early when MakeSearch
// gives null. onFound runs only on success and only while the panel exists, which is why the
// callers' lambdas may capture a plain this.
void Widget_SSOManager::RunSearch(Found onFound) {
    using Network::RestApi::UserSearchEndpoint;
    _searchByLoginOrEmailEndpoint->Execute(
        [self = engine::Ref<Widget_SSOManager>(this), onFound](std::optional<UserSearchEndpoint::Result> result,
                                                                Network::WebErrorPtr error) {
            Widget_SSOManager* panel = self.get();
            if (!panel) return;
            // Released before the outcome is examined, so IsSearchPending is false on every path
            // below and the user can try again after an error.
            panel->_searchByLoginOrEmailEndpoint.reset();
            if (error) {
                panel->ShowError(IsApiError(error)
                                     ? Localization::Get("SSO_LOGIN_OR_EMAIL_NOT_FOUND") + "\n" + error->ToString()
                                     : Localization::Get("SSO_NO_CONNECTION"));
                return;
            }
            // The list is tested as well as the total, because front() on an empty list is
            // undefined whatever the count says.
            if (!result || result->TotalElement <= 0 || result->Elements.empty()) {
                panel->ShowError(Localization::Get("SSO_LOGIN_OR_EMAIL_NOT_FOUND"));
                return;
            }
            // The first hit is taken. It is copied into a member, so the reference given to
            // onFound does not depend on the reply object.
            panel->_userSR = result->Elements.front();
            onFound(*panel->_userSR);
        });
}

void Widget_SSOManager::TryLogin() {
    // The requirements are tested again because the keyboard path does not go through the sign-in
    // button. A second confirmation during a search is dropped, so the running search is not
    // replaced.
    if (!SignInRequirementsMet() || IsSearchPending()) return;
    _searchByLoginOrEmailEndpoint = MakeSearch();
    if (!_searchByLoginOrEmailEndpoint) {
        ShowError("");
        return;
    }
    // The user may have typed an e-mail address, but the authenticate delegate gets the login name
    // from the search result. The password is read when the result arrives, not when the search
    // starts.
    RunSearch([this](const UserSearchResult& user) {
        // The delegate is empty when no gate request opened the panel, or once closing has dropped
        // it. The search result then leads nowhere.
        if (!_SSOAuthenticate) return;
        _SSOAuthenticate(user.LoginName(), InputPassword ? InputPassword->value() : std::string(),
                         [self = engine::Ref<Widget_SSOManager>(this)](Network::OAuthErrorPtr error) {
                             if (Widget_SSOManager* panel = self.get()) panel->OnGrant(std::move(error));
                         });
    });
}

void Widget_SSOManager::OnGrant(Network::OAuthErrorPtr error) {
    // A null error means success. Status 400 to 499 is shown as a bad login, so 401 blames the
    // credentials, while 500 or anything else outside that range is shown as a connection problem.
    // The delegates stay in place after a failure, so the user can correct the input and retry.
    if (error) {
        ShowError(Localization::Get(error->status >= 400 && error->status <= 499 ? "SSO_BAD_LOGIN"
                                                                                 : "SSO_NO_CONNECTION"));
        return;
    }
    // The gate answers its callers now; the panel has nothing left to abort. The grant stays, so
    // that a sign-in after a declined acknowledgement works from the same dialog.
    _abortSSO = nullptr;
    if (_onSSOSucceed) _onSSOSucceed();
    StartCoroutine(CoroutineLoginSuccess(this));
}

void Widget_SSOManager::ForgetDelegates() {
    _SSOAuthenticate = nullptr;
    _onSSOSucceed = nullptr;
    _abortSSO = nullptr;
}

engine::Routine Widget_SSOManager::CoroutineLoginSuccess(engine::Ref<Widget_SSOManager> self) {
    // The account is asked only when the local setting does not already say yes. The setting is
    // read again after the wait, and if it is still false the acknowledgement dialog takes the
    // place of the login dialog.
    if (!VorVelmConnectUserSettings::LoginAcknowledged())
        co_await VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount();
    Widget_SSOManager* panel = self.get();
    if (!panel) co_return;
    if (VorVelmConnectUserSettings::LoginAcknowledged()) {
        panel->PostLoginStep();
        co_return;
    }
    ShowDialog(panel->PanelLoginAcknowledgement);
    ReplaceAndFadeOut(panel->PanelLogin);
}

void Widget_SSOManager::PostLoginStep() {
    OnShowUserInfoDialog();
    // The password is not kept in the field once the login is complete; the name stays for the
    // next sign-in.
    if (InputPassword) InputPassword->setValue("");
    SetActive(ConnectedIndicator, true);
}

// ---------------------------------------------------------------- user information

void Widget_SSOManager::OnShowUserInfoDialog() {
    Qor::Vor::MainMenuSyncingController* holder = Qor::Vor::MainMenuSyncingController::Instance();
    Qor::Drox::CloudSave::UINoConnection* notice = holder ? holder->VelmConnectNoConnection.get() : nullptr;
    // The notice is shown only if it is not already up. The routine starts either way and ends
    // without opening the panel if the login check fails.
    if (!CloudSaveController::HasInternetConnection() && notice && !notice->IsShown()) notice->Show();
    StartCoroutine(CoroutineFillUserInfo(this));
}

engine::Routine Widget_SSOManager::CoroutineFillUserInfo(engine::Ref<Widget_SSOManager> self) {
    // Right after a sign-in the hub's polled flags may still be last frame's: give them a few frames.
    auto settling = [] {
        // Waiting makes sense only when the gate holds a private token and there is a connection
        // but the combined flag is still false. Without a token or a connection the loop ends at
        // once; otherwise it lasts at most kSignInSettleFrames, which is 5 frames.
        const Network::OAuthGate* gate = Qor::Core::CloudSave::AccountGate();
        return gate && gate->HasPrivateToken() && CloudSaveController::HasInternetConnection() &&
               !CloudSaveController::HasInternetAndLoggedToVelmConnect();
    };
    for (int frame = 0; frame < kSignInSettleFrames && settling(); ++frame) co_await engine::NextFrame{};
    Widget_SSOManager* panel = self.get();
    if (!panel || !CloudSaveController::HasInternetAndLoggedToVelmConnect()) co_return;
    panel->ShowPanel();
    if (IsActive(panel->PanelLogin)) FadeOut(panel->PanelLogin);
    // Returns to the information view in case the log-out confirmation was still showing when the
    // panel was last closed.
    SetActive(panel->ParentUserInfo, true);
    SetActive(panel->ParentLogoutConfirmation, false);
    ShowDialog(panel->PanelUserInfo);

    ShowLabel(panel->LabelAWSIdentityCopied, false);
    auto arrived = std::make_shared<bool>(false);
    co_await Qor::Core::CloudSave::WaitForUserRecord(arrived);
    // The panel and the user record are both fetched after the wait, because either may have
    // changed during it. If no record arrived, the dialog stays open with its labels as they were.
    panel = self.get();
    const auto* user = Qor::Core::CloudSave::SignedInUser();
    if (!panel || !*arrived || !user) co_return;
    if (auto* avatars = Utils::AvatarManager::Instance(); avatars && user->UserId() > 0) {
        // The handle is kept so that AbortPending can stop the load when the panel closes; the
        // callback drops it once the load has finished.
        panel->_avatarRetrievalHandle = avatars->LoadPlayerAvatar(user->UserId(), panel->SpriteAvatar, [self](bool) {
            if (Widget_SSOManager* p = self.get()) p->_avatarRetrievalHandle.reset();
        });
    }
    SetLabel(panel->LabelUsername, user->LoginName().value_or(""));
    SetLabel(panel->LabelID, "# " + std::to_string(user->UserId()));
    SetLabel(panel->LabelName, user->Name().value_or(""));
    SetLabel(panel->LabelEmail, user->Email().value_or(""));
}

// ---------------------------------------------------------------- acknowledgement

void Widget_SSOManager::OnAcknowledgedLogin() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // Stored on the account first, so that a later sign-in finds it and goes straight to
    // PostLoginStep. The save sync and the collection sync start only here, after the user has
    // accepted.
    VorVelmConnectUserSettings::SetLoginAcknowledgedToAccount(true);
    PostLoginStep();
    ReplaceAndFadeOut(PanelLoginAcknowledgement);
    if (auto* cloud = VorCloudSaveController::Instance()) cloud->SyncLocalAndCloud();
    VorVelmConnectOnlineFeatures::SyncUserCollection();
    UserCollectionManager::LoadUserCollection();
}

void Widget_SSOManager::OnCancelLoginAcknowledgement() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // Declining undoes the login: the tokens, the cloud identity and the account settings go, and
    // the login dialog returns. The authenticate delegate is still held, so the user can sign in
    // again from there.
    if (Network::OAuthGate* gate = Qor::Core::CloudSave::AccountGate()) gate->LogOut();
    if (Foundation::CoreApplication::HasInstance()) Foundation::CoreApplication::Instance()->DisposeAWS();
    VorVelmConnectUserSettings::Reset();
    SetActive(ConnectedIndicator, false);
    ShowLoginDialog();
    ReplaceAndFadeOut(PanelLoginAcknowledgement);
}

// ---------------------------------------------------------------- forgotten password

void Widget_SSOManager::OnForgotPasswordClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // Needs only a non-empty name, no password and no minimum length. It shares the pending-search
    // slot with the login, so it does nothing while either search is running.
    if (!InputUsername || InputUsername->value().empty() || IsSearchPending()) return;
    _searchByLoginOrEmailEndpoint = MakeSearch();
    if (!_searchByLoginOrEmailEndpoint) {
        ShowError(Localization::Get("SSO_LOGIN_OR_EMAIL_NOT_FOUND"));
        return;
    }
    RunSearch([this](const UserSearchResult& user) {
        // The reset request needs the numeric user id, which is why a search comes first. The
        // member keeps the request alive and lets AbortPending cancel it.
        _resetPasswordEndpoint = std::make_shared<Network::RestApi::UserPasswordResetPasswordEndpoint>(user.UserId());
        // Shown whatever the outcome: the reply does not tell whether an e-mail went out.
        _resetPasswordEndpoint->Execute([self = engine::Ref<Widget_SSOManager>(this)](Network::WebErrorPtr) {
            Widget_SSOManager* panel = self.get();
            if (!panel) return;
            panel->_resetPasswordEndpoint.reset();
            ShowDialog(panel->PanelResetPassword);
            FadeOut(panel->PanelLogin);
        });
    });
}

void Widget_SSOManager::OnResetInstructionsOKClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    ShowLoginDialog();
    FadeOut(PanelResetPassword);
}

// ---------------------------------------------------------------- user-information controls

void Widget_SSOManager::OnEditProfileClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    UserAccountContentController::OpenMyVelmoraProfileInExternalBrowser();
}

void Widget_SSOManager::OnCopyAWSIdentityClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // Works on a copy, since the transform changes the text in place. If the id were "abc" and the
    // identity "x1", the clipboard would get "ABC:x1"; without a cloud save controller it would
    // get "ABC:".
    std::string game = Qor::Core::CloudSave::CloudSaveConstants::VOR_APP_ID;
    std::transform(game.begin(), game.end(), game.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const CloudSaveController* cloud = VorCloudSaveController::Instance();
    engine::Application::setClipboard(game + ":" + (cloud ? cloud->AWSIdentityId() : std::string()));
    ShowLabel(LabelAWSIdentityCopied, true);
}

void Widget_SSOManager::OnLogoutClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // Only swaps the two views; nothing is logged out until OnLogoutConfirmed runs.
    SetActive(ParentUserInfo, false);
    SetActive(ParentLogoutConfirmation, true);
}

void Widget_SSOManager::OnLogoutCancelled() {
    AudioController::PlaySound(SoundID::UI_Button1);
    SetActive(ParentUserInfo, true);
    SetActive(ParentLogoutConfirmation, false);
}

void Widget_SSOManager::OnLogoutConfirmed() {
    // In this order and in one frame: the local delete starts while signed in, and the reset
    // empties the slot list before that delete looks the slot up, so the cloud copy stays.
    AudioController::PlaySound(SoundID::UI_Button1);
    if (auto* cloud = VorCloudSaveController::Instance()) {
        cloud->ClearLocalSyncedSlots();
        cloud->Reset();
    }
    if (Network::OAuthGate* gate = Qor::Core::CloudSave::AccountGate()) gate->LogOut();
    if (Foundation::CoreApplication::HasInstance()) Foundation::CoreApplication::Instance()->DisposeAWS();
    // The next account is asked for its own acknowledgement.
    VorVelmConnectUserSettings::Reset();
    FadeOut(PanelUserInfo);
    SetActive(ConnectedIndicator, false);
    // Closing also aborts requests still running, such as an avatar load for the account that has
    // just been logged out.
    OnCloseSSODialog();
}

// ---------------------------------------------------------------- closing

void Widget_SSOManager::AbortPending() {
    // std::exchange empties the member before Abort runs, while the local pointer keeps the
    // request alive through the call. A callback that Abort might trigger can therefore reset the
    // member without destroying the object in use.
    if (auto search = std::exchange(_searchByLoginOrEmailEndpoint, nullptr)) search->Abort();
    if (auto reset = std::exchange(_resetPasswordEndpoint, nullptr)) reset->Abort();
    if (auto avatar = std::exchange(_avatarRetrievalHandle, nullptr)) avatar->Abort();
}

void Widget_SSOManager::OnCloseSSODialog() {
    AbortPending();
    // Only a sign-in this panel was opened for is aborted, once; after success or abort the
    // delegates are gone, so a later close fails no unrelated waiting caller.
    auto abort = std::exchange(_abortSSO, nullptr);
    ForgetDelegates();
    // Called only after the delegates are cleared. If the gate's callers react by asking for a new
    // sign-in at once, the delegates InstantiateSSO then stores are not wiped by this close.
    if (abort) abort();
    AudioController::PlaySound(SoundID::UI_PaperSlideOut);
    FadeOut(PanelSSOManager);
    ShowLabel(LabelAWSIdentityCopied, false);
}

}  // namespace VelmoraNet::UserInterface::SSO
