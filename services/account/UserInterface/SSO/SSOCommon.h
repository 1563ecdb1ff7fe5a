#pragma once
// What the sign-in wizard and the two account pop-ups share: their texts from the services'
// localization, the services root's token gate, the show-password switch of a password field,
// and the one way out of a pop-up (fade out, destroy, then the completion).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/InterfaceSkin.h"

namespace engine::ui {
class UIInput;
class UIToggle;
}  // namespace engine::ui
namespace VelmoraNet::Network {
class OAuthGate;
}

namespace VelmoraNet::UserInterface::SSO {

/// The text of `key` in the services' language; the key itself before the root has texts.
std::string Localized(const std::string& key);

/// The services root's token gate, or null (no root, or another kind of gate).
Network::OAuthGate* RootGate();

/// Sets the show-password toggle from the field without notifying: on while the field masks.
void SyncShowPasswordToggle(engine::ui::UIInput* field, engine::ui::UIToggle* toggle);
/// Masks the field while the toggle is on, shows it in plain text while it is off.
void ApplyShowPasswordToggle(engine::ui::UIInput* field, engine::ui::UIToggle* toggle);

/// At creation: hands every text field under `root` to ModifyInputFieldOnEndEditBehaviour, and shows
/// its default text, a key in the template, in the services' language.
void PrepareInputFields(engine::GameObject* root);

/// Fades the pop-up of `owner`'s object out, then destroys the object and runs `then`. Without a
/// pop-up that can fade (none, or one switched off), that happens at once. Call it once per object.
void FadeOutAndDestroy(engine::Behaviour& owner, std::function<void()> then);

/// A copy of the services root's interface-skin template `prefab`, or null without a skin or template.
engine::GameObject* InstantiateSkinPrefab(InterfaceSkin::TemplateRef InterfaceSkin::*prefab);

/// The T of a copy of the skin's template `prefab`, kept across scene loads. Without a template, or
/// without a T on it, the Error "The interface skin has no WHAT template" is logged under `module`,
/// nothing stays behind and the result is null.
template <class T>
T* InstantiateFromSkin(InterfaceSkin::TemplateRef InterfaceSkin::*prefab, std::string_view module,
                       const std::string& what) {
    engine::GameObject* go = InstantiateSkinPrefab(prefab);
    if (T* component = go ? go->GetComponent<T>() : nullptr) {
        engine::DontDestroyOnLoad(go);
        return component;
    }
    Foundation::VelmLogger::Error(module, "The interface skin has no " + what + " template");
    if (go) engine::Destroy(go);
    return nullptr;
}

}  // namespace VelmoraNet::UserInterface::SSO
