/*
 * Helpers that reach the services root for texts, gate and skin, and that handle input fields and
 * the closing of a pop-up. Lookups check each step and fall back to the key or to null, so they
 * can be called before the root exists.
 */
#include "services/account/UserInterface/SSO/SSOCommon.h"

#include "engine/assets/SceneFiles.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIToggle.h"
#include "services/account/Network/OAuthGate.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Utils/Components.h"
#include "services/interface/UserInterface/ResponsivePopUp.h"

namespace VelmoraNet::UserInterface::SSO {

std::string Localized(const std::string& key) {
    if (!Foundation::CoreApplication::HasInstance()) return key;
    const auto* manager = Foundation::CoreApplication::Instance()->Service<Foundation::LocalizationManager>();
    return manager ? manager->GetLocalizedText(key) : key;
}

Network::OAuthGate* RootGate() {
    if (!Foundation::CoreApplication::HasInstance()) return nullptr;
    return dynamic_cast<Network::OAuthGate*>(Foundation::CoreApplication::Instance()->tokenGate());
}

// The pointer to member picks which of the skin's templates to copy, so one function serves them
// all.
engine::GameObject* InstantiateSkinPrefab(InterfaceSkin::TemplateRef InterfaceSkin::*prefab) {
    InterfaceSkin* skin = InterfaceSkin::Current();
    engine::assets::Template* file = skin ? (skin->*prefab).Get() : nullptr;
    return file ? engine::Instantiate(*file) : nullptr;
}

void SyncShowPasswordToggle(engine::ui::UIInput* field, engine::ui::UIToggle* toggle) {
    // Setting the value silently keeps the toggle's listeners from reacting to a change the user
    // did not make.
    if (field && toggle) toggle->SetWithoutNotify(field->inputType == engine::ui::InputType::Password);
}

void ApplyShowPasswordToggle(engine::ui::UIInput* field, engine::ui::UIToggle* toggle) {
    if (!field || !toggle) return;
    field->setInputType(toggle->value() ? engine::ui::InputType::Password : engine::ui::InputType::Standard);
}

void PrepareInputFields(engine::GameObject* root) {
    if (!root) return;
    for (engine::ui::UIInput* field : root->GetComponentsInChildren<engine::ui::UIInput>(true)) {
        Utils::ModifyInputFieldOnEndEditBehaviour::ModifyBehaviour(field);
        // Replaces the key with its text, so a second call on the same root would look up the
        // translated text as a key.
        if (!field->defaultText.empty()) field->defaultText = Localized(field->defaultText);
    }
}

void FadeOutAndDestroy(engine::Behaviour& owner, std::function<void()> then) {
    engine::Ref<engine::GameObject> go = owner.gameObject();
    // Holds the object by reference handle and does not touch owner, which may be gone when a fade
    // ends. If the handle is empty by then, the destroy is skipped but the completion still runs.
    auto finish = [go, then = std::move(then)] {
        if (engine::GameObject* object = go.get()) engine::Destroy(object);
        if (then) then();
    };
    // A pop-up switched off (a template set up wrongly) runs no fade: its completion would never come.
    ResponsivePopUp* popup = owner.GetComponent<ResponsivePopUp>();
    if (popup && popup->isActiveAndEnabled()) {
        // Only one branch runs, so finish is either handed to the fade or called here, before this
        // function returns.
        popup->FadeOut(std::move(finish));
    } else {
        finish();
    }
}

}  // namespace VelmoraNet::UserInterface::SSO
