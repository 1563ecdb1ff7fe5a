/*
 * Drives the wizard's panels through controls bound by name in a template; a control that is
 * missing reads as empty or off. Showing a form panel resets some or all of its controls, and most
 * of them then work out whether confirm is enabled. That answer depends on the current field
 * values, and on the new-account panel also on a stored login state, so it must be recomputed
 * after either changes. The newsletter offer chains two requests, the second built from the ids
 * the first returns. The message panel holds one action and gives it up when OK is clicked.
 */
#include "services/account/UserInterface/SSO/SSOPanels.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/text/Utf8.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/SubscriptionEndpoints.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/foundation/Utils/EmailFormatValidator.h"

namespace VelmoraNet::UserInterface::SSO {
namespace {

// A field that does not resolve reads as an empty string, so checks built on it fail instead of
// dereferencing null: Login() is then empty, its length 0 is not above 3, and confirm stays
// disabled.
std::string ValueOf(const engine::Ref<engine::ui::UIInput>& field) {
    const engine::ui::UIInput* f = field.get();
    return f ? f->value() : std::string();
}

void SetValue(const engine::Ref<engine::ui::UIInput>& field, std::string value) {
    if (engine::ui::UIInput* f = field.get()) f->setValue(std::move(value));
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

/// Shows `text` in `colour` on the label, or hides the label.
void ShowMessage(const engine::Ref<engine::ui::UILabel>& label, const std::optional<std::string>& text,
                 const engine::Color& colour = engine::Color::white()) {
    engine::ui::UILabel* l = label.get();
    if (!l) return;
    // The label's whole object is switched, and before the early return, so passing no text still
    // hides it. The old text and colour stay on the hidden label until the next message.
    l->gameObject()->SetActive(text.has_value());
    if (!text) return;
    l->setText(*text);
    l->setColor(colour);
}

}  // namespace

// ---------------------------------------------------------------- login and password

void SSOLoginAndPasswordPanel::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("inputField", &UI::inputField)
        .Field("showPasswordToggle", &UI::showPasswordToggle)
        .Field("errorIndicator", &UI::errorIndicator)
        .Field("errorMessage", &UI::errorMessage)
        .Field("passwordInputField", &UI::passwordInputField);
}

// The handlers are exposed by name because the controls' events reach them through the template;
// dropping an entry would cut that link without a compile error.
void SSOLoginAndPasswordPanel::Describe(engine::assets::TypeBuilder<SSOLoginAndPasswordPanel>& t) {
    t.Base<SSOBasePanel>()
        .Field("_ui", &SSOLoginAndPasswordPanel::_ui)
        .Method("OnValueChanged", &SSOLoginAndPasswordPanel::OnValueChanged)
        .Method("ToggleInputFieldContentType", &SSOLoginAndPasswordPanel::ToggleInputFieldContentType);
}

void SSOLoginAndPasswordPanel::Awake() {
    PrepareInputFields(gameObject());
}

// The two cases leave different things behind: with a login given, a password already typed stays;
// without one, the login stays and only the password is emptied. The buttons come last because
// they are worked out from these values.
void SSOLoginAndPasswordPanel::Show(const std::optional<std::string>& initialLogin) {
    SSOBasePanel::Show();
    if (initialLogin) {
        SetValue(_ui.inputField, *initialLogin);
    } else {
        SetValue(_ui.passwordInputField, "");
    }
    SyncShowPasswordToggle(_ui.passwordInputField.get(), _ui.showPasswordToggle.get());
    HideError();
    UpdateButtons();
}

std::string SSOLoginAndPasswordPanel::Login() const {
    return ValueOf(_ui.inputField);
}

// The limit is exclusive and counts code points: "anna" has 4 and passes, "ann" has 3 and fails,
// and so do three accented letters that take two bytes each in UTF-8, though they fill 6 bytes.
bool SSOLoginAndPasswordPanel::IsLoginValid() const {
    return engine::ui::CodePointCount(Login()) > kLoginShortest;
}

std::string SSOLoginAndPasswordPanel::Password() const {
    return ValueOf(_ui.passwordInputField);
}

void SSOLoginAndPasswordPanel::ShowError(const std::string& message) {
    SetShown(_ui.errorIndicator, true);
    if (engine::ui::UILabel* l = _ui.errorMessage.get()) l->setText(message);
}

// Only the indicator is switched off; the message label keeps its text until the next ShowError
// replaces it.
void SSOLoginAndPasswordPanel::HideError() {
    SetShown(_ui.errorIndicator, false);
}

void SSOLoginAndPasswordPanel::SelectLogin() {
    engine::ui::UIInput* field = _ui.inputField.get();
    if (!field) return;
    field->setSelected(true);
    field->MoveTextEnd(false);
}

void SSOLoginAndPasswordPanel::OnValueChanged() {
    HideError();
    UpdateButtons();
}

// A reset needs only a long enough login, while confirm also needs a password: with "anna" and an
// empty password, reset is enabled and confirm is not.
void SSOLoginAndPasswordPanel::UpdateButtons() {
    SetButtonEnabled(kConfirmButton, AreRequirementsMet());
    SetButtonEnabled(kResetPasswordButton, IsLoginValid());
}

void SSOLoginAndPasswordPanel::ToggleInputFieldContentType() {
    ApplyShowPasswordToggle(_ui.passwordInputField.get(), _ui.showPasswordToggle.get());
}

// ---------------------------------------------------------------- create a new account

void SSOCreateNewAccountPanel::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("loginNameInputField", &UI::loginNameInputField)
        .Field("validLoginNameColor", &UI::validLoginNameColor)
        .Field("invalidLoginNameColor", &UI::invalidLoginNameColor)
        .Field("searchingLoginNameSpinner", &UI::searchingLoginNameSpinner)
        .Field("loginNameMessage", &UI::loginNameMessage)
        .Field("passwordInputField", &UI::passwordInputField)
        .Field("showPasswordToggle", &UI::showPasswordToggle)
        .Field("strongPasswordColor", &UI::strongPasswordColor)
        .Field("mediumPasswordColor", &UI::mediumPasswordColor)
        .Field("weakPasswordColor", &UI::weakPasswordColor)
        .Field("passwordMessage", &UI::passwordMessage);
}

void SSOCreateNewAccountPanel::Describe(engine::assets::TypeBuilder<SSOCreateNewAccountPanel>& t) {
    t.Base<SSOBasePanel>()
        .Field("_ui", &SSOCreateNewAccountPanel::_ui)
        .Method("ToggleInputFieldContentType", &SSOCreateNewAccountPanel::ToggleInputFieldContentType);
}

void SSOCreateNewAccountPanel::Awake() {
    PrepareInputFields(gameObject());
}

void SSOCreateNewAccountPanel::Show() {
    SSOBasePanel::Show();
    SetValue(_ui.loginNameInputField, "");
    SetValue(_ui.passwordInputField, "");
    SyncShowPasswordToggle(_ui.passwordInputField.get(), _ui.showPasswordToggle.get());
    // SetState refreshes the confirm button too, so it follows the clearing of both fields.
    SetState(LoginState::Empty);
    ShowPasswordStrength(-1);
}

std::string SSOCreateNewAccountPanel::Email() const {
    return ValueOf(_ui.loginNameInputField);
}

std::string SSOCreateNewAccountPanel::Password() const {
    return ValueOf(_ui.passwordInputField);
}

// The login state is not derived from the address here; it is whatever SetState stored last. Code
// that reacts to a changed address must therefore set a new state, or an Available given for the
// previous address still counts.
bool SSOCreateNewAccountPanel::AreRequirementsMet() const {
    return Utils::EmailFormatValidator::IsValidEmail(Email()) && !Password().empty() &&
           _currentState == LoginState::Available;
}

// The state is stored first because UpdateButtons, at the end, reads it through
// AreRequirementsMet. The spinner follows the same value, so moving from Searching to another
// state also hides it.
void SSOCreateNewAccountPanel::SetState(LoginState state) {
    _currentState = state;
    SetShown(_ui.searchingLoginNameSpinner, state == LoginState::Searching);
    switch (state) {
        case LoginState::Available:
            ShowMessage(_ui.loginNameMessage, Localized("SSO.CreateNewAccountPanel.LoginNameAvailable"),
                        _ui.validLoginNameColor);
            break;
        case LoginState::Unavailable:
            ShowMessage(_ui.loginNameMessage, Localized("SSO.CreateNewAccountPanel.LoginNameUnAvailable"),
                        _ui.invalidLoginNameColor);
            break;
        case LoginState::BadFormat:
            ShowMessage(_ui.loginNameMessage, Localized("SSO.Error.LoginOrEmailBadlyFormatted"),
                        _ui.invalidLoginNameColor);
            break;
        // Neither state has a text: Searching is shown by the spinner and Empty by nothing, so an
        // earlier verdict is hidden.
        case LoginState::Empty:
        case LoginState::Searching:
            ShowMessage(_ui.loginNameMessage, std::nullopt);
            break;
    }
    UpdateButtons();
}

// Levels 0 and 1 share the weak colour, 2 is medium, 3 and 4 are strong, but each level has its
// own text key: 3 looks up the key ending in PasswordLevel3 and shows it in the strong colour.
// Only the label changes here, not the confirm button.
void SSOCreateNewAccountPanel::ShowPasswordStrength(int level) {
    if (level < 0 || level > 4) {
        ShowMessage(_ui.passwordMessage, std::nullopt);
        return;
    }
    const engine::Color& colour = level <= 1   ? _ui.weakPasswordColor
                                  : level == 2 ? _ui.mediumPasswordColor
                                               : _ui.strongPasswordColor;
    ShowMessage(_ui.passwordMessage,
                Localized("SSO.CreateNewAccountPanel.PasswordLevel" + std::to_string(level)), colour);
}

void SSOCreateNewAccountPanel::UpdateButtons() {
    SetButtonEnabled(kConfirmButton, AreRequirementsMet());
}

void SSOCreateNewAccountPanel::ToggleInputFieldContentType() {
    ApplyShowPasswordToggle(_ui.passwordInputField.get(), _ui.showPasswordToggle.get());
}

// ---------------------------------------------------------------- confirm the password

void SSOConfirmNewAccountPanel::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("passwordInputField", &UI::passwordInputField)
        .Field("showPasswordToggle", &UI::showPasswordToggle)
        .Field("strongPasswordColor", &UI::strongPasswordColor)
        .Field("mediumPasswordColor", &UI::mediumPasswordColor)
        .Field("weakPasswordColor", &UI::weakPasswordColor)
        .Field("passwordMessage", &UI::passwordMessage)
        .Field("locationDropdown", &UI::locationDropdown);
}

void SSOConfirmNewAccountPanel::Describe(engine::assets::TypeBuilder<SSOConfirmNewAccountPanel>& t) {
    t.Base<SSOBasePanel>()
        .Field("_ui", &SSOConfirmNewAccountPanel::_ui)
        .Method("ToggleInputFieldContentType", &SSOConfirmNewAccountPanel::ToggleInputFieldContentType);
}

// The items are rewritten in place, so this must run only once: a second pass would look up
// translated texts as if they were keys.
void SSOConfirmNewAccountPanel::Awake() {
    PrepareInputFields(gameObject());
    engine::ui::UIPopupList* list = _ui.locationDropdown.get();
    if (!list) return;
    // The template lists keys; the list shows the services' texts, and its label the chosen one.
    for (std::string& item : list->items) item = Localized(item);
    // The handler holds a Ref and checks it at each call; a captured raw pointer could not tell
    // that the list is gone.
    engine::Ref<engine::ui::UIPopupList> ref = list;
    list->onChange.Add([ref] {
        engine::ui::UIPopupList* l = ref.get();
        if (!l) return;
        if (auto* shown = l->GetComponentInChildren<engine::ui::UILabel>())
            shown->setText(l->value().value_or(""));
    });
}

void SSOConfirmNewAccountPanel::Show() {
    SSOBasePanel::Show();
    SetValue(_ui.passwordInputField, "");
    SyncShowPasswordToggle(_ui.passwordInputField.get(), _ui.showPasswordToggle.get());
    LocationOption(0);
}

std::string SSOConfirmNewAccountPanel::Confirmation() const {
    return ValueOf(_ui.passwordInputField);
}

// The label's own colour is passed back in, because ShowMessage would otherwise paint it in its
// default white and lose the colour it had.
void SSOConfirmNewAccountPanel::ShowMismatch(bool shown) {
    ShowMessage(_ui.passwordMessage,
                shown ? std::optional<std::string>(Localized("SSO.Error.ConfirmationNotMatchingPassword"))
                      : std::nullopt,
                _ui.passwordMessage ? _ui.passwordMessage->color() : engine::Color::white());
}

// After Awake the items are localised texts, so setValue receives the text and not the key. With 3
// items, 0 to 2 choose one and -1 or 3 change nothing; Show's index 0 is likewise ignored when the
// list is empty.
void SSOConfirmNewAccountPanel::LocationOption(int index) {
    engine::ui::UIPopupList* list = _ui.locationDropdown.get();
    if (!list || index < 0 || index >= static_cast<int>(list->items.size())) return;
    list->setValue(list->items[static_cast<std::size_t>(index)]);
}

void SSOConfirmNewAccountPanel::ToggleInputFieldContentType() {
    ApplyShowPasswordToggle(_ui.passwordInputField.get(), _ui.showPasswordToggle.get());
}

// ---------------------------------------------------------------- age and newsletter

void SSOValidateNewAccountPanel::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("userHasRequiredAgeToggle", &UI::userHasRequiredAgeToggle)
        .Field("userSubscribeNewsletterToggle", &UI::userSubscribeNewsletterToggle);
}

void SSOValidateNewAccountPanel::Describe(engine::assets::TypeBuilder<SSOValidateNewAccountPanel>& t) {
    t.Base<SSOBasePanel>().Field("_ui", &SSOValidateNewAccountPanel::_ui);
}

void SSOValidateNewAccountPanel::Show() {
    SSOBasePanel::Show();
    // Both toggles are set without notifying, so this reset raises no change event; UpdateButtons
    // is therefore called explicitly below, and leaves confirm disabled because the age toggle is
    // off.
    if (engine::ui::UIToggle* age = _ui.userHasRequiredAgeToggle.get()) age->SetWithoutNotify(false);
    SetSubscribesToNewsletter(false);
    UpdateButtons();
}

// A missing toggle counts as not confirmed, which keeps the confirm button disabled.
bool SSOValidateNewAccountPanel::HasRequiredAge() const {
    const engine::ui::UIToggle* age = _ui.userHasRequiredAgeToggle.get();
    return age && age->value();
}

bool SSOValidateNewAccountPanel::SubscribesToNewsletter() const {
    const engine::ui::UIToggle* news = _ui.userSubscribeNewsletterToggle.get();
    return news && news->value();
}

void SSOValidateNewAccountPanel::SetSubscribesToNewsletter(bool subscribe) {
    if (engine::ui::UIToggle* news = _ui.userSubscribeNewsletterToggle.get())
        news->SetWithoutNotify(subscribe);
}

// The newsletter choice plays no part in this; only the age toggle unlocks confirm.
void SSOValidateNewAccountPanel::UpdateButtons() {
    SetButtonEnabled(kConfirmButton, HasRequiredAge());
}

// ---------------------------------------------------------------- newsletter offer

void SSOWelcomePanel::Describe(engine::assets::TypeBuilder<SSOWelcomePanel>& t) {
    t.Base<SSOBasePanel>()
        .Method("OnValueChanged", &SSOWelcomePanel::OnValueChanged)
        .Method("SubscribeToNewsletters", &SSOWelcomePanel::SubscribeToNewsletters);
}

void SSOWelcomePanel::OnValueChanged() {
    for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) SetButtonEnabled(i, true);
}

// Runs two requests in turn: the first reads the list, and its callback starts the second, which
// sends all the ids found. A false status returns at once and leaves a request that is already
// running untouched.
void SSOWelcomePanel::SubscribeToNewsletters(bool status) {
    using namespace Network::RestApi;
    if (!status) return;
    // A repeated call drops the earlier requests first, so the panel keeps at most one chain.
    AbortEndpoints();
    // The panel may be gone when the reply comes; the callback resolves this Ref first and stops
    // if it yields null.
    engine::Ref<SSOWelcomePanel> self = this;
    _listEndpoint = std::make_shared<SubscriptionsGetListEndpoint>("");
    _listEndpoint->Execute([self](std::optional<UserSubscriptionGetSubscriptionData> list,
                                  Network::WebErrorPtr error) {
        SSOWelcomePanel* panel = self.get();
        if (!panel) return;
        // A reply with neither an error nor a list also counts as a failure, and is logged with
        // status -1 and an empty code.
        if (error || !list) {
            const int status = error ? error->status : -1;
            const std::string code = error ? error->error : std::string();
            engine::Log::Error(
                engine::Format(
                    "Error {1} while gathering the list of available subscription newsletter : {0}", code,
                    status)
                    .value_or("Error while gathering the list of available subscription newsletter"));
            return;
        }
        // An absent subscription list is treated as empty, so the edit request is still sent, with
        // no ids.
        std::vector<std::int32_t> ids;
        for (const auto& subscription :
             list->Subscriptions.value_or(std::vector<UserSubscriptionGetSubscriptionData::Subscription>{}))
            ids.push_back(subscription.Id);
        // Kept in the panel so that AbortEndpoints can reach the second request as well as the
        // first.
        panel->_editEndpoint = std::make_shared<UserSubscriptionsEditSubscriptionsEndpoint>(ids, "");
        panel->_editEndpoint->Execute([](Network::WebErrorPtr error) {
            const Network::OAuthGate* gate = RootGate();
            // Read when the reply arrives and used only in the log line; without a gate, user
            // details or an address it is empty.
            const std::string email =
                gate && gate->UserDetails() ? gate->UserDetails()->Email().value_or("") : std::string();
            if (error) {
                engine::Log::Error(engine::Format("Error {2} while gathering newsletter for user '{0}' : {1}",
                                                  email, error->error, error->status)
                                       .value_or("Error while gathering newsletter"));
            } else {
                engine::Log::Info(
                    engine::Format("Newsletters subscriptions for user '{0}' : has been updated", email)
                        .value_or("Newsletters subscriptions have been updated"));
            }
        });
    });
}

// Each request is aborted before its pointer is dropped, since afterwards the panel could no
// longer reach it. With nothing running this has no effect.
void SSOWelcomePanel::AbortEndpoints() {
    if (_listEndpoint) _listEndpoint->Abort();
    if (_editEndpoint) _editEndpoint->Abort();
    _listEndpoint.reset();
    _editEndpoint.reset();
}

// ---------------------------------------------------------------- message

void SSOOKPanel::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("title", &UI::title)
        .Field("message", &UI::message)
        .Field("standardIllustration", &UI::standardIllustration)
        .Field("errorIllustration", &UI::errorIllustration);
}

void SSOOKPanel::Describe(engine::assets::TypeBuilder<SSOOKPanel>& t) {
    t.Base<SSOBasePanel>()
        .Field("_ui", &SSOOKPanel::_ui)
        .Method("OnOkButtonClicked", &SSOOKPanel::OnOkButtonClicked);
}

// The contents are set before the base class shows the panel, so it does not appear with the
// previous message. An action still kept from an earlier call is replaced without being run.
void SSOOKPanel::Show(const std::string& title, const std::string& message, std::function<void()> onOk,
                      MessageType type) {
    if (engine::ui::UILabel* l = _ui.title.get()) l->setText(title);
    if (engine::ui::UILabel* l = _ui.message.get()) l->setText(message);
    SetShown(_ui.standardIllustration, type == MessageType::Standard);
    SetShown(_ui.errorIllustration, type == MessageType::Error);
    type_ = type;
    _onOkAction = std::move(onOk);
    SSOBasePanel::Show();
}

// The member is cleared before the action runs, so an action that calls Show again keeps the new
// onOk it installs, and a second click finds nothing to run. An empty action is skipped.
void SSOOKPanel::OnOkButtonClicked() {
    if (auto action = std::exchange(_onOkAction, nullptr)) action();
}

}  // namespace VelmoraNet::UserInterface::SSO
