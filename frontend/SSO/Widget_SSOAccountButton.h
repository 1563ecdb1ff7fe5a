#pragma once
// Widget_SSOAccountButton: the title screen's one account control. Signed out, it asks for a
// sign-in through the scene's Connect (which opens the login panel when no stored token serves);
// signed in, it opens the panel's user information.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Connect;

namespace VelmoraNet::UserInterface::SSO {

class Widget_SSOManager;

class Widget_SSOAccountButton : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Widget_SSOAccountButton>& t);

    engine::Ref<::Connect> SignIn;
    engine::Ref<Widget_SSOManager> Panel;

    /// Bound to the control's click.
    void OnAccountClicked();
};

}  // namespace VelmoraNet::UserInterface::SSO
