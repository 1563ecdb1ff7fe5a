/*
 * Ties each component type to the string the asset registry knows it by, then gives the token gate
 * a function that presents the update-e-mail pop-up.
 */
#include "services/account/UserInterface/SSO/SSORegistration.h"

#include "engine/assets/Registry.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/UserInterface/SSO/SSOManager.h"
#include "services/account/UserInterface/SSO/UpdateEmailPopUp.h"
#include "services/account/UserInterface/SSO/ValidatedAccountPopUp.h"
#include "services/foundation/Foundation/Localization/LocalizedText.h"
#include "services/foundation/Utils/Components.h"

namespace VelmoraNet::UserInterface::SSO {

void RegisterSSO() {
    using engine::assets::Register;
    // Templates refer to components by these strings, so renaming a class must leave its string
    // unchanged, or existing templates no longer find the type.
    Register<Utils::ActivityIndicatorButton>("ActivityIndicatorButton");
    Register<Foundation::LocalizedText>("LocalizedText");
    Register<SSOBasePanel>("SSOBasePanel");
    Register<SSOLoginAndPasswordPanel>("SSOLoginAndPasswordPanel");
    Register<SSOCreateNewAccountPanel>("SSOCreateNewAccountPanel");
    Register<SSOConfirmNewAccountPanel>("SSOConfirmNewAccountPanel");
    Register<SSOValidateNewAccountPanel>("SSOValidateNewAccountPanel");
    Register<SSOWelcomePanel>("SSOWelcomePanel");
    Register<SSOOKPanel>("SSOOKPanel");
    Register<SSOManager>("SSOManager");
    Register<UpdateEmailPopUp>("UpdateEmailPopUp");
    Register<ValidatedAccountPopUp>("ValidatedAccountPopUp");
    // The gate receives a plain function, not an object, so no wizard has to exist at this point;
    // the function reports its outcome through the completion it is given.
    Network::OAuthGate::SetUpdateEmailPresenter(&SSOManager::InstantiateUpdateEmailPopUp);
}

}  // namespace VelmoraNet::UserInterface::SSO
