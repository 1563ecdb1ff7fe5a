/*
 * Makes both widgets known to the asset registry under their class names, then installs the
 * panel's sign-in handler; RegisterGameSSOTypes does it all.
 */
#include "frontend/SSO/SSOTypes.h"

#include "engine/assets/Registry.h"
#include "frontend/SSO/Widget_SSOAccountButton.h"
#include "frontend/SSO/Widget_SSOManager.h"

namespace VelmoraNet::UserInterface::SSO {

void RegisterGameSSOTypes() {
    using engine::assets::Register;
    Register<Widget_SSOManager>("Widget_SSOManager");
    Register<Widget_SSOAccountButton>("Widget_SSOAccountButton");
    Widget_SSOManager::Register();
}

}  // namespace VelmoraNet::UserInterface::SSO
