#pragma once
// vor's side of the services library: the token gate and the services root's account
// configuration read from the build settings (registered before the start-up scene loads), and the
// services root object itself, made in the start-up scene once it has loaded.
//
// Settings keys (all optional; without them the account calls fail quietly and vor plays offline):
//   "accountHost"          host (or https:// address) of the account service
//   "accountPins"          list of pinned public-key texts of its certificate
//   "accountClientId"      OAuth client id
//   "accountClientSecret"  OAuth client secret (a secret: never logged)
//   "accountCaFile"        PEM file trusted for the account service, its web site and the picture host
//                          in place of the system's (test servers)
//   "accountSite"          https:// address of the account web site (account creation, profile)
//   "avatarHost"           https:// address of the host of the neutral avatar picture
//   "baseOnlineFeature"    the online-feature tag every signed-in player is given
//   "velmoranet.probeAddress"   the connectivity probe (https, "/generate" on the account host)
//   "cognitoPostEndpointUrl" the identity service (default its us-east-1 address)
//   "cognitoTokenIssuer"   the login-provider name of its own tokens (default
//   "cognito-identity.amazonaws.com") "storageEndpoint"      another object store in place of each region's
//   own, path-style (tests) "cloudCaFile"          PEM file trusted for the identity service and storage
//   (test servers) "velmoranet.deviceKeySuffix" the fixed suffix of the device key
//   "debugTools.useStandardActivation", "debugTools.enableConsole", "debugTools.consoleSize",
//   "debugTools.showConsoleOnError", "debugTools.trackKeyValueStoreUsage"   the debug tools (all off,
//                          1000 lines)

#include "app/Settings.h"
#include "services/foundation/Foundation/Configuration.h"

namespace vor::app {

inline constexpr const char* kAccountHostSetting = "accountHost";
inline constexpr const char* kProbeAddressSetting = "velmoranet.probeAddress";
inline constexpr const char* kAccountSiteSetting = "accountSite";
inline constexpr const char* kAvatarHostSetting = "avatarHost";

/// The account service's parameters from the settings; present and empty without them.
VelmoraNet::Network::NetworkParameters AccountParameters(const Settings& settings);

/// Hands the settings to the services library (device-key suffix, probe address, account and cloud
/// parameters) and registers the token gate and the cloud identity; before the start-up scene loads. Values
/// are never logged.
void RegisterServices(const Settings& settings);
/// The services root's object (CoreApplication, its delegate, EventManager, SceneTransitionManager)
/// in the active scene.
void MakeServicesRoot(const Settings& settings);
/// The debug tools' switches from the settings; all off without them.
VelmoraNet::Foundation::DebugToolsParameters DebugTools(const Settings& settings);

}  // namespace vor::app
