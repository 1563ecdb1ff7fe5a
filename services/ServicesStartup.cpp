/*
 * Calls the registration functions of the services modules one after another on the calling
 * thread: localization, preferences and scene transitions first, then the interface, sign-in and
 * navigation parts, and the samples last. No call returns a status that is looked at here, and an
 * exception from one would leave the later ones unregistered.
 */
#include "services/ServicesStartup.h"

#include "services/account/UserInterface/SSO/SSORegistration.h"
#include "services/account/Utils/AvatarManager.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/foundation/Foundation/SceneTransitionManager.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "services/interface/UserInterface/InterfaceKit.h"
#include "services/interface/UserInterface/UINavigation/UINavigationManager.h"
#include "services/samples/Samples.h"

namespace VelmoraNet {

void RegisterServicesAtStartup() {
    Foundation::LocalizationManager::RegisterWithRoot();
    Foundation::Preferences::RegisterWithRoot();
    Foundation::SceneTransitionManager::RegisterWithRoot();
    UserInterface::RegisterInterfaceKit();
    UserInterface::SSO::RegisterSSO();
    Utils::AvatarManager::RegisterWithRoot();
    UserInterface::UINavigationManager::RegisterWithRoot();
    UserInterface::CommunityHubLauncher::RegisterWithRoot();
    ::RegisterServicesSamples();
}

}  // namespace VelmoraNet
