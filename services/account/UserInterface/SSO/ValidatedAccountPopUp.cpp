/*
 * Decides whether the signed-in user may go on without a validated account and, if not, runs a
 * pop-up that ends in one yes-or-no answer. The static check either answers from the gate's user
 * record or creates the pop-up and hands it the completion. From then on the button handlers start
 * at most one e-mail update at a time, held in _endpoint, and Dismiss is the single way out.
 * Validation itself is noticed through the gate's OnUserDetailsUpdated event, so a refresh started
 * elsewhere also closes the pop-up. Request callbacks hold an engine::Ref and look the pop-up up
 * again, because it may be gone when the reply comes.
 */
#include "services/account/UserInterface/SSO/ValidatedAccountPopUp.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/account/Network/AccountNetwork.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmTester.h"
#include "services/foundation/Utils/Components.h"
#include "services/foundation/Utils/EmailFormatValidator.h"
#include "services/interface/UserInterface/InterfaceSkin.h"

namespace VelmoraNet::UserInterface::SSO {

// Registers fields and handlers under string names. The strings are separate from the C++
// identifiers, so the compiler does not notice when one is renamed without the other.
void ValidatedAccountPopUp::Describe(engine::assets::TypeBuilder<ValidatedAccountPopUp>& t) {
    t.Field("_confirmAccountPanel", &ValidatedAccountPopUp::_confirmAccountPanel)
        .Field("_changeEmailPanel", &ValidatedAccountPopUp::_changeEmailPanel)
        .Field("_message", &ValidatedAccountPopUp::_message)
        .Field("_messageIndexIndicator", &ValidatedAccountPopUp::_messageIndexIndicator)
        .Field("_sendAgainButton", &ValidatedAccountPopUp::_sendAgainButton)
        .Field("_changeEmailButton", &ValidatedAccountPopUp::_changeEmailButton)
        .Field("_tryAgainButton", &ValidatedAccountPopUp::_tryAgainButton)
        .Field("_emailInputField", &ValidatedAccountPopUp::_emailInputField)
        .Field("_errorIndicator", &ValidatedAccountPopUp::_errorIndicator)
        .Field("_errorMessage", &ValidatedAccountPopUp::_errorMessage)
        .Field("_submitButton", &ValidatedAccountPopUp::_submitButton)
        .Method("OnCloseButtonClicked", &ValidatedAccountPopUp::OnCloseButtonClicked)
        .Method("OnMessageButtonClicked", &ValidatedAccountPopUp::OnMessageButtonClicked)
        .Method("OnSendAgainButtonClicked", &ValidatedAccountPopUp::OnSendAgainButtonClicked)
        .Method("OnChangeEmailButtonClicked", &ValidatedAccountPopUp::OnChangeEmailButtonClicked)
        .Method("OnEmailValueChanged", &ValidatedAccountPopUp::OnEmailValueChanged)
        .Method("OnTryAgainButtonClicked", &ValidatedAccountPopUp::OnTryAgainButtonClicked)
        .Method("OnConfirmEmailChangeClicked", &ValidatedAccountPopUp::OnConfirmEmailChangeClicked)
        .Method("OnCancelEmailChangeClicked", &ValidatedAccountPopUp::OnCancelEmailChangeClicked);
}

// ---------------------------------------------------------------- the check

void ValidatedAccountPopUp::CheckRequiredValidatedAccount(std::function<void(bool success)> completion,
                                                          double days) {
    const Network::OAuthGate* gate = RootGate();
    if (gate && gate->UserDetails()) {
        const Network::RestApi::User& user = *gate->UserDetails();
        const auto joined = user.JoinDate();
        // The ratio 86400 makes the unit a day and double keeps the fraction, so 36 hours count as
        // 1.5. The 0.0 for a missing join date is only a filler: the test below also requires
        // `joined`, so such an account never passes by age.
        const double daysSinceJoining =
            joined ? std::chrono::duration<double, std::ratio<86400>>(Network::Now() - *joined).count() : 0.0;
        // The age limit is exclusive: with days = 7, an account that joined 6.9 days ago passes
        // and one at exactly 7.0 does not. A validated account passes whatever its age.
        if (user.Validated() == true || (joined && daysSinceJoining < days)) {
            if (completion) completion(true);
            return;
        }
    }
    const auto shown = engine::FindObjectsOfType<ValidatedAccountPopUp>(true);
    // A pop-up that is already fading out does not count as shown, so a new one may open while the
    // old one is still on screen.
    const bool none = std::none_of(shown.begin(), shown.end(),
                                   [](const ValidatedAccountPopUp* p) { return !p->isDismissing(); });
    const bool alone =
        Foundation::VelmTester::Test(none, Foundation::VelmLogger::Severity::Error, _kModuleName,
                                     std::string_view("Try to ValidatedAccountPopUp twice"));
    if (!alone) return;
    ValidatedAccountPopUp* popUp = InstantiateFromSkin<ValidatedAccountPopUp>(
        &InterfaceSkin::validatedAccountPopUpPrefab, _kModuleName, "validated-account pop-up");
    if (!popUp) {
        if (completion) completion(false);
        return;
    }
    // The completion is moved into the pop-up, which from here on owes the answer and gives it
    // through Dismiss.
    popUp->_Init(std::move(completion));
}

// ---------------------------------------------------------------- life

void ValidatedAccountPopUp::Awake() {
    PrepareInputFields(gameObject());
}

// Runs on each activation, so it brings back the confirm page but keeps the help page the user had
// reached, since _currentHelpMessageIndex is not reset.
void ValidatedAccountPopUp::OnEnable() {
    ShowConfirmPage();
    DrawHelpPage();
    if (Network::OAuthGate* gate = RootGate()) {
        // Removing before adding keeps a single subscription even if an earlier one was left in
        // place; a double one would run the handler twice per update.
        gate->OnUserDetailsUpdated.Remove(this, &ValidatedAccountPopUp::OnUserDetailsUpdated);
        gate->OnUserDetailsUpdated.Add(this, &ValidatedAccountPopUp::OnUserDetailsUpdated);
        subscribed_ = true;
    }
}

void ValidatedAccountPopUp::OnDisable() {
    // The flag is cleared even while quitting, and in that case the gate is not looked up at all.
    // Without a gate in OnEnable the flag was never set, so there is nothing to remove.
    if (!std::exchange(subscribed_, false) || Foundation::CoreApplication::IsQuitting()) return;
    if (Network::OAuthGate* gate = RootGate())
        gate->OnUserDetailsUpdated.Remove(this, &ValidatedAccountPopUp::OnUserDetailsUpdated);
}

// An empty or still unvalidated record leaves the pop-up open; only a validated one closes it with
// success.
void ValidatedAccountPopUp::OnUserDetailsUpdated(const std::optional<Network::RestApi::User>& user) {
    if (user && user->Validated() == true) Dismiss(true);
}

// The first call decides the answer: if the user closes the pop-up and a validated record arrives
// during the fade, the result stays false.
void ValidatedAccountPopUp::Dismiss(bool success) {
    if (dismissing_) return;
    dismissing_ = true;
    AbortUpdate();
    // The completion moves out of the member into the fade's callback, so answering does not read
    // the pop-up, and the member is left empty.
    FadeOutAndDestroy(*this, [completion = std::exchange(_completion, nullptr), success] {
        if (completion) completion(success);
    });
}

void ValidatedAccountPopUp::AbortUpdate() {
    // Both calls belong to the `if` through the comma operator. The reset leaves _endpoint null,
    // which means that no update is running.
    if (_endpoint) _endpoint->Abort(), _endpoint.reset();
}

// Gives nullopt without a gate or without a user record. Callers treat that case differently: the
// texts fall back to an empty string, while sending again fails with an exception.
std::optional<std::string> ValidatedAccountPopUp::CurrentEmail() {
    const Network::OAuthGate* gate = RootGate();
    return gate && gate->UserDetails() ? gate->UserDetails()->Email() : std::nullopt;
}

// ---------------------------------------------------------------- the confirm page

void ValidatedAccountPopUp::ShowConfirmPage() {
    if (engine::GameObject* page = _confirmAccountPanel.get()) page->SetActive(true);
    if (engine::GameObject* page = _changeEmailPanel.get()) page->SetActive(false);
}

void ValidatedAccountPopUp::DrawHelpPage() {
    static const char* const kKeys[kHelpPages] = {"SSO.ValidatedAccountMessageBoxController.Message",
                                                  "SSO.ValidatedAccountMessageBoxController.HelpMessage1",
                                                  "SSO.ValidatedAccountMessageBoxController.HelpMessage2",
                                                  "SSO.ValidatedAccountMessageBoxController.HelpMessage3"};
    std::string text = Localized(kKeys[_currentHelpMessageIndex]);
    // Index 2 is the HelpMessage2 page, whose text is completed by the user's address at its end.
    // Reordering kKeys means changing this number too.
    if (_currentHelpMessageIndex == 2) text += CurrentEmail().value_or("");
    if (engine::ui::UILabel* label = _message.get()) label->setText(text);
    for (std::size_t i = 0; i < _messageIndexIndicator.size(); ++i)
        if (engine::ui::UISprite* dot = _messageIndexIndicator[i].get()) {
            engine::Color colour = dot->color();
            // Only the alpha changes, so each dot keeps its own tint. The loop follows the number
            // of dots, not kHelpPages, so a template with fewer dots still works.
            colour.a = static_cast<int>(i) == _currentHelpMessageIndex ? kCurrentPageAlpha : kOtherPageAlpha;
            dot->setColor(colour);
        }
}

void ValidatedAccountPopUp::OnMessageButtonClicked() {
    // Wraps around: after index 3, (3 + 1) % 4 leads back to 0.
    _currentHelpMessageIndex = (_currentHelpMessageIndex + 1) % kHelpPages;
    DrawHelpPage();
}

// Shows the waiting state on one button but locks all three, so that no second action starts from
// this page while a request runs. `waiting` may be null.
void ValidatedAccountPopUp::SetConfirmButtonsBusy(Utils::ActivityIndicatorButton* waiting, bool busy) {
    if (waiting) waiting->SetWaiting(busy);
    for (const auto& button : {_sendAgainButton, _changeEmailButton, _tryAgainButton})
        if (Utils::ActivityIndicatorButton* b = button.get()) b->SetInteractable(!busy);
}

void ValidatedAccountPopUp::OnSendAgainButtonClicked() {
    AbortUpdate();
    // The same address again: the service sends its confirmation e-mail once more.
    try {
        // AbortUpdate has already emptied _endpoint, so if the constructor throws it stays null
        // and the buttons have not been locked yet.
        _endpoint =
            std::make_shared<Network::RestApi::UserEmailNewsletterUpdateEmailEndpoint>(CurrentEmail());
    } catch (const std::invalid_argument& e) {
        // No record, so no address to send to; the request's errors are not shown.
        Foundation::VelmLogger::Error(_kModuleName, std::string_view(e.what()));
        return;
    }
    SetConfirmButtonsBusy(_sendAgainButton.get(), true);
    engine::Ref<ValidatedAccountPopUp> self = this;
    // The error is ignored, so the buttons are released after success and failure alike. Dropping
    // the endpoint first keeps a later AbortUpdate from aborting a finished request.
    _endpoint->Execute([self](Network::WebErrorPtr) {
        ValidatedAccountPopUp* popUp = self.get();
        if (!popUp) return;
        popUp->_endpoint.reset();
        popUp->SetConfirmButtonsBusy(popUp->_sendAgainButton.get(), false);
    });
}

void ValidatedAccountPopUp::OnTryAgainButtonClicked() {
    Network::OAuthGate* gate = RootGate();
    if (!gate) return;
    SetConfirmButtonsBusy(_tryAgainButton.get(), true);
    engine::Ref<ValidatedAccountPopUp> self = this;
    // A validated record dismisses the pop-up through the gate's event before this completes.
    gate->UpdateUserDetails(
        [self] {
            ValidatedAccountPopUp* popUp = self.get();
            // A pop-up that is fading out keeps its buttons locked, so nothing can be clicked
            // during the fade.
            if (!popUp || popUp->dismissing_) return;
            popUp->SetConfirmButtonsBusy(popUp->_tryAgainButton.get(), false);
        },
        false);
}

// ---------------------------------------------------------------- the change page

bool ValidatedAccountPopUp::_IsNewEmailValid() const {
    // A missing input field counts as invalid, which lets OnConfirmEmailChangeClicked use
    // _emailInputField without its own null check.
    const engine::ui::UIInput* field = _emailInputField.get();
    return field && Utils::EmailFormatValidator::IsValidEmail(field->value());
}

void ValidatedAccountPopUp::OnChangeEmailButtonClicked() {
    if (engine::GameObject* page = _confirmAccountPanel.get()) page->SetActive(false);
    if (engine::GameObject* page = _changeEmailPanel.get()) page->SetActive(true);
    if (engine::GameObject* error = _errorIndicator.get()) error->SetActive(false);
    // Starts from the current address so that the user can correct it rather than type it anew.
    if (engine::ui::UIInput* field = _emailInputField.get()) field->setValue(CurrentEmail().value_or(""));
    // Called directly so that the submit button matches the prefilled text, whether or not
    // setValue itself reports a change.
    OnEmailValueChanged();
}

void ValidatedAccountPopUp::OnEmailValueChanged() {
    if (engine::ui::UIButton* submit = _submitButton.get()) submit->setIsEnabled(_IsNewEmailValid());
}

void ValidatedAccountPopUp::ShowError(const std::string& text) {
    if (engine::GameObject* error = _errorIndicator.get()) error->SetActive(true);
    if (engine::ui::UILabel* label = _errorMessage.get()) label->setText(text);
}

void ValidatedAccountPopUp::OnConfirmEmailChangeClicked() {
    // Checked again here, so the handler does not depend on the submit button having been
    // disabled.
    if (!_IsNewEmailValid()) return;
    const std::string email = _emailInputField->value();
    // An exact comparison that spares a request. Without a known address the optional is empty and
    // equals no string, so the new address is sent.
    if (email == CurrentEmail()) {
        ShowError(Localized("SSO.ValidatedAccountMessageBoxController.ChangeEmailIdentical"));
        return;
    }
    AbortUpdate();
    if (engine::GameObject* error = _errorIndicator.get()) error->SetActive(false);
    engine::ui::UIButton* submit = _submitButton.get();
    // The waiting indicator is an optional component on the submit button; without it the request
    // runs all the same.
    if (auto* busy = submit ? submit->GetComponent<Utils::ActivityIndicatorButton>() : nullptr)
        busy->SetWaiting(true);
    _endpoint = std::make_shared<Network::RestApi::UserEmailNewsletterUpdateEmailEndpoint>(email);
    engine::Ref<ValidatedAccountPopUp> self = this;
    _endpoint->Execute([self](Network::WebErrorPtr error) {
        ValidatedAccountPopUp* popUp = self.get();
        if (!popUp) return;
        popUp->_endpoint.reset();
        engine::ui::UIButton* button = popUp->_submitButton.get();
        if (auto* busy = button ? button->GetComponent<Utils::ActivityIndicatorButton>() : nullptr)
            busy->SetWaiting(false);
        // The update does not change the local record here, so the confirm page returns and a
        // try-again refresh fetches the record. That refresh closes the pop-up if the account
        // turns out to be validated.
        if (!error) {
            popUp->ShowConfirmPage();
            popUp->OnTryAgainButtonClicked();
        } else if (error->status == 409) {
            // Status 409 (Conflict) gets the same text as the local comparison above; other errors
            // go through the general format.
            popUp->ShowError(Localized("SSO.ValidatedAccountMessageBoxController.ChangeEmailIdentical"));
        } else {
            const std::string format = Localized("Standard.Error.MessageFormat");
            // If the localized format cannot be filled in, the raw format string is shown, so the
            // error label is not left blank.
            popUp->ShowError(engine::Format(format, error->ToString()).value_or(format));
        }
    });
}

void ValidatedAccountPopUp::OnCancelEmailChangeClicked() {
    // Aborted first, so leaving the page also gives up an address change that is still under way.
    AbortUpdate();
    ShowConfirmPage();
}

}  // namespace VelmoraNet::UserInterface::SSO
