// The wizard's new-account road: the e-mail and its availability, the password's confirmation,
// age and newsletter, the newsletter offer, and the sign-up with its first password grant.

#include <stdexcept>

#include "engine/core/Routine.h"
#include "services/account/Network/RestApi/SearchEndpoints.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/account/UserInterface/SSO/SSOManager.h"
#include "services/foundation/Utils/EmailFormatValidator.h"

namespace VelmoraNet::UserInterface::SSO {

using LoginState = SSOCreateNewAccountPanel::LoginState;
using MessageType = SSOOKPanel::MessageType;

// ---------------------------------------------------------------- e-mail and password

void SSOManager::ChooseALoginNamePanel_OnLoginNameInputChange() {
    // Runs on each edit of the address and starts the check over. With edits at 0, 0.1 and 0.2
    // seconds, the first two waits are cancelled and one search goes out at about 0.45 seconds,
    // 0.25 after the last edit.
    SSOCreateNewAccountPanel* create = _ui.CreateNewAccountPanel.get();
    if (!create) return;
    // Only the latest address is ever searched: a pending wait or search of an earlier one goes.
    StopAllCoroutines();
    if (_searchByCreateEmailEndpoint)
        _searchByCreateEmailEndpoint->Abort(), _searchByCreateEmailEndpoint.reset();
    const std::string email = create->Email();
    // An empty or malformed address is settled here without a request. Only a well-formed one
    // enters Searching, which lasts until CheckEmailAvailability has its answer.
    if (email.empty()) {
        create->SetState(LoginState::Empty);
    } else if (!Utils::EmailFormatValidator::IsValidEmail(email)) {
        create->SetState(LoginState::BadFormat);
    } else {
        create->SetState(LoginState::Searching);
        StartCoroutine(CheckEmailAvailability(email));
    }
}

// `email` is taken by value on purpose: the coroutine outlives the call that started it, and a
// reference would dangle after the first co_await.
engine::Routine SSOManager::CheckEmailAvailability(std::string email) {
    using namespace Network::RestApi;
    // During this wait no endpoint exists yet, so stopping the coroutine is the only way to cancel
    // the check.
    co_await engine::WaitForSeconds{_delayBetweenChecks};
    engine::Ref<SSOManager> self = this;
    auto back = BackTo(_ui.CreateNewAccountPanel.get());
    try {
        _searchByCreateEmailEndpoint = std::make_shared<UserSearchByEmailEndpoint>(email, Extras::None);
    } catch (const std::invalid_argument& e) {
        // The exception's own text is shown as it is, without localization, and OK returns to the
        // account panel.
        ShowMessage("Standard.Error.Title", e.what(), back, MessageType::Error);
        co_return;
    }
    _searchByCreateEmailEndpoint->Execute(
        [self, back, email](std::optional<UserSearchEndpoint::Result> result, Network::WebErrorPtr error) {
            SSOManager* m = self.get();
            SSOCreateNewAccountPanel* create = m ? m->_ui.CreateNewAccountPanel.get() : nullptr;
            // A null `create` covers both a destroyed wizard and a missing panel. The address is
            // compared before the error is looked at, so neither a result nor a failure for an
            // address since changed affects the panel.
            if (!create || create->Email() != email) return;
            if (error || !result) {
                m->ShowMessage("Standard.Error.Title", Localized("SSO.Error.UnableToConnect"), back,
                               MessageType::Error);
                return;
            }
            // One account with this address is enough to make it unavailable; a count of 0 means
            // it can be used.
            create->SetState(result->TotalElement > 0 ? LoginState::Unavailable : LoginState::Available);
        });
}

// A password edit leaves the e-mail's state and any running search alone; only the strength
// display and the buttons are brought up to date.
void SSOManager::ChooseALoginNamePanel_OnPasswordInputChange() {
    SSOCreateNewAccountPanel* create = _ui.CreateNewAccountPanel.get();
    if (!create) return;
    create->ShowPasswordStrength(-1);
    create->RefreshButtons();
}

void SSOManager::ChooseALoginNamePanel_Yes() {
    SSOCreateNewAccountPanel* create = _ui.CreateNewAccountPanel.get();
    if (!create || !create->AreRequirementsMet()) return;
    // Nothing is copied out of the panel. Its e-mail and password are read again by the
    // confirmation step and by the sign-up, so the hidden panel must keep its contents until then.
    ShowOnly(_ui.ConfirmNewAccountPanel.get());
}

void SSOManager::ChooseALoginNamePanel_No() {
    // Cancels the delayed check as well as a running search, so that no late availability error
    // pops up over the first panel.
    AbortAccountEndpoints();
    ShowOnly(_ui.DoYouHaveAnAccountPanel.get());
}

void SSOManager::_WelcomePanelContinueAccountCreation() {
    DoYouHaveAnAccountPanel_No();
}

// ---------------------------------------------------------------- confirmation

void SSOManager::ConfirmAccountPanel_OnConfirmationInputChange() {
    SSOConfirmNewAccountPanel* confirm = _ui.ConfirmNewAccountPanel.get();
    SSOCreateNewAccountPanel* create = _ui.CreateNewAccountPanel.get();
    if (!confirm || !create) return;
    const std::string confirmation = confirm->Confirmation();
    // With password "abcd", typing "abc" shows the mismatch and disables the button, and "abcd"
    // clears the one and enables the other. An empty field disables the button but leaves the
    // mismatch mark as it was, hence the separate test below.
    const bool equal = !confirmation.empty() && confirmation == create->Password();
    if (!confirmation.empty()) confirm->ShowMismatch(!equal);
    confirm->SetButtonEnabled(SSOBasePanel::kConfirmButton, equal);
}

void SSOManager::ConfirmAccountPanel_Yes() {
    SSOConfirmNewAccountPanel* confirm = _ui.ConfirmNewAccountPanel.get();
    SSOCreateNewAccountPanel* create = _ui.CreateNewAccountPanel.get();
    if (!confirm || !create) return;
    // The comparison is made again here, so moving on does not depend on the button's state being
    // current. Here an empty confirmation does count as a mismatch.
    if (confirm->Confirmation().empty() || confirm->Confirmation() != create->Password()) {
        confirm->ShowMismatch(true);
        return;
    }
    ShowOnly(_ui.ValidateNewAccountPanel.get());
}

void SSOManager::ConfirmAccountPanel_No() {
    ShowOnly(_ui.CreateNewAccountPanel.get());
}

// ---------------------------------------------------------------- age, newsletter and the offer

void SSOManager::ValidateAccountPanel_OnHasRequiredAgeChange() {
    if (SSOValidateNewAccountPanel* validate = _ui.ValidateNewAccountPanel.get()) validate->RefreshButtons();
}

void SSOManager::ValidateAccountPanel_Yes() {
    SSOValidateNewAccountPanel* validate = _ui.ValidateNewAccountPanel.get();
    if (!validate || !validate->HasRequiredAge()) return;
    // Without the newsletter the user first gets the offer panel, and the sign-up waits for the
    // answer there. With it already chosen, the offer is skipped and the sign-up starts now.
    if (!validate->SubscribesToNewsletter()) {
        ShowOnly(_ui.WelcomePanel.get());
        return;
    }
    validate->SwitchWaitingPanelMode(true, SSOBasePanel::kConfirmButton);
    _AuthenticateAfterCreated();
}

void SSOManager::ValidateAccountPanel_No() {
    // The sign-up may be under way when the user goes back; it is given up before the panel is
    // released and the confirmation shown.
    AbortAccountEndpoints();
    if (SSOValidateNewAccountPanel* validate = _ui.ValidateNewAccountPanel.get())
        validate->SwitchWaitingPanelMode(false);
    ShowOnly(_ui.ConfirmNewAccountPanel.get());
}

void SSOManager::WelcomePanel_Yes() {
    // The answer is written back to the age and newsletter panel because the sign-up reads the
    // choice from there. It must be set before _AuthenticateAfterCreated runs.
    if (SSOValidateNewAccountPanel* validate = _ui.ValidateNewAccountPanel.get())
        validate->SetSubscribesToNewsletter(true);
    if (SSOWelcomePanel* welcome = _ui.WelcomePanel.get())
        welcome->SwitchWaitingPanelMode(true, SSOBasePanel::kConfirmButton);
    _AuthenticateAfterCreated();
}

// Declining concerns only the newsletter: the account is still created, with the subscription off.
void SSOManager::WelcomePanel_No() {
    if (SSOValidateNewAccountPanel* validate = _ui.ValidateNewAccountPanel.get())
        validate->SetSubscribesToNewsletter(false);
    if (SSOWelcomePanel* welcome = _ui.WelcomePanel.get()) welcome->SwitchWaitingPanelMode(true, 0);
    _AuthenticateAfterCreated();
}

void SSOManager::AbortAccountEndpoints() {
    // Needed besides the aborts below, since a check still in its delay has no endpoint to abort
    // and would otherwise send its search later.
    StopAllCoroutines();
    if (_searchByCreateEmailEndpoint)
        _searchByCreateEmailEndpoint->Abort(), _searchByCreateEmailEndpoint.reset();
    if (_userSignUpEndpoint) _userSignUpEndpoint->Abort(), _userSignUpEndpoint.reset();
}

// ---------------------------------------------------------------- sign-up

namespace {

// The sign-up can be started from either panel, depending on the newsletter choice, so both are
// released without asking which one was waiting.
void EndWaiting(const SSOManager::UI& ui) {
    if (SSOValidateNewAccountPanel* validate = ui.ValidateNewAccountPanel.get())
        validate->SwitchWaitingPanelMode(false);
    if (SSOWelcomePanel* welcome = ui.WelcomePanel.get()) welcome->SwitchWaitingPanelMode(false);
}

}  // namespace

// Creates the account and then signs in with it. The starting panel stays in waiting mode across
// both requests: a failed sign-up ends it here, otherwise _AfterSignUpGrant does.
void SSOManager::_AuthenticateAfterCreated() {
    using namespace Network::RestApi;
    SSOCreateNewAccountPanel* create = _ui.CreateNewAccountPanel.get();
    SSOValidateNewAccountPanel* validate = _ui.ValidateNewAccountPanel.get();
    if (!create || !validate) return;
    // Copied now because the grant is asked for later, in the callback, and must use the same
    // e-mail and password that the account was created with.
    const std::string email = create->Email(), password = create->Password();
    engine::Ref<SSOManager> self = this;
    auto backToValidate = BackTo(validate);
    try {
        _userSignUpEndpoint =
            std::make_shared<UserUserSignUpEndpoint>("", password, email, validate->SubscribesToNewsletter());
    } catch (const std::invalid_argument& e) {
        EndWaiting(_ui);
        ShowMessage("Standard.Error.Title", e.what(), backToValidate, MessageType::Error);
        return;
    }
    auto backToStart = BackTo(_ui.DoYouHaveAnAccountPanel.get());
    _userSignUpEndpoint->Execute([self, email, password, backToValidate, backToStart](
                                     std::optional<UserUserSignUpDataJson>, Network::WebErrorPtr error) {
        SSOManager* m = self.get();
        if (!m) return;
        if (error) {
            EndWaiting(m->_ui);
            // The kind of error decides the way back. A refusal by the API returns to the first
            // panel, while a failed connection returns to the age and newsletter panel, where the
            // same sign-up can be tried again.
            if (error->ToChildError<ApiResponseError>()) {
                m->ShowMessage("Standard.Error.Title", Localized("SSO.Error.UnexpectedSignUpError"),
                               backToStart, MessageType::Error);
            } else {
                m->ShowMessage("Standard.Error.Title", Localized("SSO.Error.UnableToConnect"), backToValidate,
                               MessageType::Error);
            }
            return;
        }
        if (!m->_SSOAuthenticate) return;
        // The new account has no login name of its own yet: its e-mail signs it in.
        m->_SSOAuthenticate(email, password, [self](Network::OAuthErrorPtr grantError) {
            if (SSOManager* again = self.get()) again->_AfterSignUpGrant(std::move(grantError));
        });
    });
}

// By now the account exists, whatever the grant returned, and so both messages carry the success
// title.
void SSOManager::_AfterSignUpGrant(Network::OAuthErrorPtr error) {
    EndWaiting(_ui);
    engine::Ref<SSOManager> self = this;
    if (!error) {
        ShowMessage(
            "SSO.AccountCreationSuccess.Title", Localized("SSO.AccountCreationSuccess.Message"),
            [self] {
                // Success is reported only when OK is pressed, because the delegate closes the
                // wizard and would take the message away with it.
                if (SSOManager* m = self.get(); m && m->_onSSOSucceed) m->_onSSOSucceed();
            },
            MessageType::Standard);
        return;
    }
    // Going back to the first panel lets the user sign in with the new account; returning to the
    // sign-up panels would invite creating it a second time.
    ShowMessage("SSO.AccountCreationSuccess.Title", Localized("SSO.AccountCreationSuccess.LoginErrorMessage"),
                BackTo(_ui.DoYouHaveAnAccountPanel.get()), MessageType::Standard);
}

}  // namespace VelmoraNet::UserInterface::SSO
