#pragma once
// UpdateEmailPopUp: asks a signed-in user whose e-mail address the service reports as not valid
// for an address and whether to receive the newsletter. Made from the interface skin's
// `updateEmailPopUpPrefab` by SSOManager::InstantiateUpdateEmailPopUp, which sets its completion;
// sized and faded by the responsive pop-up on its root. Main thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIButton;
class UIInput;
class UIToggle;
}  // namespace engine::ui
namespace VelmoraNet::Network::RestApi {
class UserEmailNewsletterUpdateEndpoint;
}

namespace VelmoraNet::UserInterface::SSO {

class UpdateEmailPopUp final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "UpdateEmailPopUp";

    struct UI {
        static void Describe(engine::assets::TypeBuilder<UI>& t);
        engine::Ref<engine::ui::UIInput> emailInputField;
        engine::Ref<engine::ui::UIToggle> subscribeToNewsletterButton;  ///< on: receive the newsletter
        engine::Ref<engine::ui::UIButton> submitButton;
    };
    static void Describe(engine::assets::TypeBuilder<UpdateEmailPopUp>& t);

    std::string Email() const;
    void SetEmail(std::string email);
    /// The field holds a valid e-mail address.
    bool AreRequirementsMet() const;

    void Init(std::function<void(bool success)> onComplete);
    void SetCompletion(std::function<void(bool success)> onComplete) { _onComplete = std::move(onComplete); }
    void UpdateSubmitButton();

    void OnEmailValueChanged() { UpdateSubmitButton(); }
    void OnEmailEndEdit() { OnYesButtonClicked(); }
    /// With a valid address: the update is sent; its outcome completes the pop-up (success = no error).
    void OnYesButtonClicked();
    /// A running update is aborted; the completion gets false.
    void OnNoButtonClicked();

    bool IsUpdating() const { return _endpoint != nullptr; }
    /// Fades out, destroys the pop-up, then gives `result` to `then` (once; later calls do nothing).
    void Close(bool result, std::function<void(bool success)> then);
    /// Closing: no longer the shown pop-up.
    bool isClosing() const { return closing_; }

    UI _ui;

protected:
    void Awake() override;

private:
    void Complete(bool success);

    std::function<void(bool success)> _onComplete;
    std::shared_ptr<Network::RestApi::UserEmailNewsletterUpdateEndpoint> _endpoint;
    bool closing_ = false;
};

}  // namespace VelmoraNet::UserInterface::SSO
