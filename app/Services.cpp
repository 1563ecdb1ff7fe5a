/*
 * Translates the build settings into the parameter objects of the services library and builds the
 * services root object. RegisterServices hands over values and factories through static setters,
 * and has to run before the objects that use them are made. MakeServicesRoot then creates one
 * object whose components work from that registered state. Missing settings turn into empty text,
 * defaults or switched-off tools, so neither step reports an error.
 */
#include "app/Services.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "services/account/AWS/AWSConfiguration.h"
#include "services/account/Network/OAuthGate.h"
#include "services/account/Utils/AvatarManager.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/EventManager.h"
#include "services/foundation/Foundation/SceneTransitionManager.h"
#include "services/foundation/Utils/UniqueId.h"
#include "services/foundation/Utils/WebChecker.h"
#include "services/interface/UserInterface/Account/UserAccountContentController.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"

namespace vor::app {

namespace Foundation = VelmoraNet::Foundation;
namespace Network = VelmoraNet::Network;
namespace UserInterface = VelmoraNet::UserInterface;

Network::NetworkParameters AccountParameters(const Settings& settings) {
    Network::NetworkParameters p;
    p.RestAPIHostName = settings.GetString(kAccountHostSetting).value_or("");
    // The pins are a list, which the typed getters do not cover, so the raw JSON is read. An array
    // replaces the list the parameters start with, and entries that are not text are dropped;
    // without an array the starting list stays.
    if (auto it = settings.values().find("accountPins"); it != settings.values().end() && it->is_array()) {
        p.RestAPIPinPublicKeys.clear();
        for (const auto& pin : *it)
            if (pin.is_string()) p.RestAPIPinPublicKeys.push_back(pin.get<std::string>());
    }
    p._restAPIClientId = settings.GetString("accountClientId").value_or("");
    p._restAPIClientSecret = settings.GetString("accountClientSecret").value_or("");
    p.RestAPICaFile = settings.GetString("accountCaFile").value_or("");
    return p;
}

VelmoraNet::AWS::AWSSettings CloudSettings(const Settings& settings) {
    // The defaults apply only when a key is missing or not text; an empty string in the file is
    // passed on as empty.
    return {.CognitoPostEndpointURL = settings.GetString("cognitoPostEndpointUrl")
                                          .value_or("https://cognito-identity.us-east-1.amazonaws.com/"),
            .CognitoTokenIssuer =
                settings.GetString("cognitoTokenIssuer").value_or("cognito-identity.amazonaws.com"),
            .StorageEndpointOverride = settings.GetString("storageEndpoint").value_or(""),
            .CaFile = settings.GetString("cloudCaFile").value_or("")};
}

void RegisterServices(const Settings& settings) {
    if (auto suffix = settings.GetString(VelmoraNet::Utils::UniqueId::kFixedSuffixSetting))
        VelmoraNet::Utils::UniqueId::SetFixedSuffix(*suffix);
    if (auto probe = settings.GetString(kProbeAddressSetting))
        VelmoraNet::Utils::WebChecker::SetDefaultProbeAddress(*probe);

    // Only a factory is registered here. The gate is made when the library calls it, and gets the
    // address of the parameters passed in at that moment.
    Foundation::CoreApplicationPlugins::RegisterTokenGate<Network::OAuthGate>(
        [](const Network::NetworkParameters& p) { return std::make_unique<Network::OAuthGate>(&p); });
    // AccountParameters gives an object even without settings, so a root configuration is always
    // set, if need be with an empty host.
    Foundation::CoreApplicationPlugins::SetRootConfiguration(
        std::make_shared<Network::NetworkParameters>(AccountParameters(settings)),
        {.tag = settings.GetString("baseOnlineFeature").value_or(""), .webcard = ""});
    // The cloud settings go in before the factory, so no AWSConfiguration made through it can come
    // ahead of them.
    VelmoraNet::AWS::AWSConfiguration::SetSettings(CloudSettings(settings));
    Foundation::CoreApplicationPlugins::RegisterCloudIdentity(
        [] { return std::make_unique<VelmoraNet::AWS::AWSConfiguration>(); });
    // The account web site and the picture host; a test's stand-in serves both with its own certificate.
    const std::string caFile = settings.GetString("accountCaFile").value_or("");
    UserInterface::UserAccountContentController::SetAccountSite(
        {.address = settings.GetString(kAccountSiteSetting).value_or(""), .caFile = caFile});
    VelmoraNet::Utils::AvatarManager::SetSettings(
        {.uploadHost = settings.GetString(kAvatarHostSetting).value_or(""), .caFile = caFile});
}

Foundation::DebugToolsParameters DebugTools(const Settings& settings) {
    Foundation::DebugToolsParameters p;
    p.useStandardActivation = settings.GetBool("debugTools.useStandardActivation").value_or(false);
    p.enableConsole = settings.GetBool("debugTools.enableConsole").value_or(false);
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined. 250.7 becomes 250, while 0 or 100001 leaves the default size.
    if (auto size = settings.GetNumber("debugTools.consoleSize"); size && *size >= 1 && *size <= 100000)
        p.consoleSize = static_cast<int>(*size);
    p.showConsoleOnError = settings.GetBool("debugTools.showConsoleOnError").value_or(false);
    p.trackKeyValueStoreUsage = settings.GetBool("debugTools.trackKeyValueStoreUsage").value_or(false);
    return p;
}

// Each call makes a new object without looking for an existing one, so it belongs once in a run,
// after RegisterServices.
void MakeServicesRoot(const Settings& settings) {
    // The companions come first, so the root finds them when it wakes; it keeps itself across scenes.
    engine::GameObject* go = engine::GameObject::Create("VelmoraNet");
    // The switches are copied into a shared constant object here, so settings installed later do
    // not reach this delegate.
    go->AddComponent<Foundation::CoreApplicationDelegate>(
        std::make_shared<const Foundation::DebugToolsParameters>(DebugTools(settings)));
    go->AddComponent<Foundation::EventManager>();
    go->AddComponent<Foundation::SceneTransitionManager>();
    // The main menu's silent sign-in and cloud save's flags need a launched hub.
    go->AddComponent<UserInterface::CommunityHubLauncher>()->autoLaunch = true;
    go->AddComponent<Foundation::CoreApplication>();
}

}  // namespace vor::app
