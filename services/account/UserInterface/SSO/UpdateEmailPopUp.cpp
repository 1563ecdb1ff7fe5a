/*
 * Collects a new e-mail address, sends it with the newsletter choice, and reports the outcome
 * through a completion that is used up by its first call. The static presenter at the end creates
 * the pop-up and installs that completion. After a successful update it has the gate fetch the
 * user's record again, and only then fades the pop-up out and tells the caller. A refusal or a
 * failed request skips the fetch and closes with false.
 */
#include "services/account/UserInterface/SSO/UpdateEmailPopUp.h"

#include <algorithm>

#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIToggle.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/account/UserInterface/SSO/SSOManager.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/Components.h"
#include "services/foundation/Utils/EmailFormatValidator.h"
#include "services/interface/UserInterface/InterfaceSkin.h"

namespace VelmoraNet::UserInterface::SSO {

using Foundation::VelmLogger;

void UpdateEmailPopUp::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("emailInputField", &UI::emailInputField)
        .Field("subscribeToNewsletterButton", &UI::subscribeToNewsletterButton)
        .Field("submitButton", &UI::submitButton);
}

void UpdateEmailPopUp::Describe(engine::assets::TypeBuilder<UpdateEmailPopUp>& t) {
    t.Field("_ui", &UpdateEmailPopUp::_ui)
        .Method("OnEmailValueChanged", &UpdateEmailPopUp::OnEmailValueChanged)
        .Method("OnEmailEndEdit", &UpdateEmailPopUp::OnEmailEndEdit)
        .Method("OnYesButtonClicked", &UpdateEmailPopUp::OnYesButtonClicked)
        .Method("OnNoButtonClicked", &UpdateEmailPopUp::OnNoButtonClicked);
}

void UpdateEmailPopUp::Awake() {
    PrepareInputFields(gameObject());
}

std::string UpdateEmailPopUp::Email() const {
    const engine::ui::UIInput* field = _ui.emailInputField.get();
    return field ? field->value() : std::string();
}

void UpdateEmailPopUp::SetEmail(std::string email) {
    if (engine::ui::UIInput* field = _ui.emailInputField.get()) field->setValue(std::move(email));
}

bool UpdateEmailPopUp::AreRequirementsMet() const {
    return Utils::EmailFormatValidator::IsValidEmail(Email());
}

// Does in one call what the presenter below does with SetCompletion and UpdateSubmitButton; a
// completion set earlier is replaced without being called.
void UpdateEmailPopUp::Init(std::function<void(bool success)> onComplete) {
    _onComplete = std::move(onComplete);
    UpdateSubmitButton();
}

void UpdateEmailPopUp::UpdateSubmitButton() {
    if (engine::ui::UIButton* submit = _ui.submitButton.get()) submit->setIsEnabled(AreRequirementsMet());
}

void UpdateEmailPopUp::OnYesButtonClicked() {
    // Ending the edit also submits: an address already on its way is not sent twice.
    if (!AreRequirementsMet() || _endpoint) return;
    engine::ui::UIButton* submit = _ui.submitButton.get();
    auto* indicator = submit ? submit->GetComponent<Utils::ActivityIndicatorButton>() : nullptr;
    // The busy state is set before the request starts and cleared in its callback, whether or not
    // there was an error.
    if (indicator) indicator->SetWaiting(true);
    const engine::ui::UIToggle* newsletter = _ui.subscribeToNewsletterButton.get();
    _endpoint = std::make_shared<Network::RestApi::UserEmailNewsletterUpdateEndpoint>(
        Email(), newsletter && newsletter->value());
    engine::Ref<UpdateEmailPopUp> self = this;
    _endpoint->Execute([self](Network::WebErrorPtr error) {
        UpdateEmailPopUp* popUp = self.get();
        if (!popUp) return;
        // Cleared before completing, because a non-null pointer means an update is running:
        // IsUpdating is already false when the completion runs.
        popUp->_endpoint.reset();
        engine::ui::UIButton* button = popUp->_ui.submitButton.get();
        if (auto* busy = button ? button->GetComponent<Utils::ActivityIndicatorButton>() : nullptr)
            busy->SetWaiting(false);
        popUp->Complete(!error);
    });
}

// Once the completion has been taken this click changes nothing: after a successful update, while
// the record is being fetched, there is no request to abort and Complete finds no function.
void UpdateEmailPopUp::OnNoButtonClicked() {
    if (_endpoint) _endpoint->Abort(), _endpoint.reset();
    Complete(false);
}

// The completion is moved out before the call, so a nested or later Complete cannot run it a
// second time.
void UpdateEmailPopUp::Complete(bool success) {
    if (auto completion = std::exchange(_onComplete, nullptr)) completion(success);
}

void UpdateEmailPopUp::Close(bool result, std::function<void(bool success)> then) {
    if (closing_) return;
    // Set before the fade starts, so the presenter stops counting this pop-up as shown while it is
    // still fading and can open a new one.
    closing_ = true;
    FadeOutAndDestroy(*this, [then = std::move(then), result] {
        if (then) then(result);
    });
}

// ---------------------------------------------------------------- the gate's reminder

void SSOManager::InstantiateUpdateEmailPopUp(std::function<void(bool success)> onComplete) {
    const auto shown = engine::FindObjectsOfType<UpdateEmailPopUp>(true);
    // A pop-up that is already closing does not block a new one. Otherwise the second caller gets
    // false at once and the first pop-up keeps its own completion.
    if (std::any_of(shown.begin(), shown.end(), [](const UpdateEmailPopUp* p) { return !p->isClosing(); })) {
        VelmLogger::Error(_kModuleName, std::string_view("Try to InstantiateUpdateEmailPopUp twice"));
        if (onComplete) onComplete(false);
        return;
    }
    UpdateEmailPopUp* popUp = InstantiateFromSkin<UpdateEmailPopUp>(&InterfaceSkin::updateEmailPopUpPrefab,
                                                                    _kModuleName, "update-e-mail pop-up");
    if (!popUp) {
        if (onComplete) onComplete(false);
        return;
    }
    engine::Ref<UpdateEmailPopUp> self = popUp;
    // The completion is taken before it runs, so each way out reaches onComplete once.
    popUp->SetCompletion([self, onComplete](bool success) {
        // The pop-up may be destroyed while the record is being fetched; the caller is then told
        // directly, without a fade.
        auto close = [self, onComplete](bool result) {
            if (UpdateEmailPopUp* p = self.get()) {
                p->Close(result, onComplete);
            } else if (onComplete) {
                onComplete(result);
            }
        };
        // The gate is looked up only after a success. A failure therefore closes with false
        // straight away, and a success without a gate closes with true but no fetch.
        Network::OAuthGate* gate = success ? RootGate() : nullptr;
        if (!gate) {
            close(success);
            return;
        }
        // The record is fetched again before the pop-up goes, so whoever waits sees the new address.
        gate->UpdateUserDetails([close] { close(true); }, false);
    });
    // SetCompletion leaves the button alone, so its first state is worked out here from the
    // address the field already holds.
    popUp->UpdateSubmitButton();
}

}  // namespace VelmoraNet::UserInterface::SSO
