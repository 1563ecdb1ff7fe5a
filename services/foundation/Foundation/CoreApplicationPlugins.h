#pragma once
// Where the modules of the services library, and the game, plug into the services root. Register
// at start-up, on the main thread, before the root's scene object is created; the root's own code
// never names the classes it is given:
//
//   CoreApplicationPlugins::RegisterTokenGate<Network::OAuthGate>(
//       [](const Network::NetworkParameters& p) { return std::make_unique<Network::OAuthGate>(p); });
//   CoreApplicationPlugins::RegisterService<LocalizationManager>(ServiceSlot::LocalizationManager,
//       [languages](CoreApplication&) { return std::make_unique<LocalizationManager>(languages); });
//   CoreApplicationPlugins::RegisterCompanion<UINavigationManager>(CompanionSlot::UINavigationManager,
//       "UINavigationManager", WhenMissing::Add);
//   CoreApplicationPlugins::RegisterCompanion<AvatarManager>(CompanionSlot::AvatarManager, "AvatarManager",
//       WhenMissing::LogError, [](AvatarManager& m, bool paused) { if (!paused) m.ClearCache(); });
//   CoreApplicationPlugins::RegisterCloudIdentity([] { return std::make_unique<AWSConfiguration>(); });
//   // the game, which the library never links against:
//   CoreApplicationPlugins::SetCloudSaveSyncedCheck(
//       [] { return VorCloudSaveController::IsInitialized() && CloudSaveController::IsSynced(); });

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "services/foundation/Foundation/Configuration.h"
#include "services/foundation/Foundation/CoreServices.h"

namespace VelmoraNet::Foundation {

class CoreApplication;

/// The companion components of the root's scene object, in the order its initialisation looks
/// them up (and logs the missing ones).
enum class CompanionSlot {
    CoreApplicationDelegate,
    SceneTransitionManager,
    EventManager,
    UINavigationManager,
    FocusableLayer,
    AvatarManager,
    CommunityHubLauncher,
};

enum class WhenMissing {
    LogError,  ///< "Missing {name} component" at Error; start-up goes on
    Add,       ///< a new one is added to the root's object
};

/// The plain services the root makes after the token gate, in this order.
enum class ServiceSlot { InterfaceSkin, LocalizationManager, Preferences };

class CoreApplicationPlugins {
public:
    struct Companion {
        CompanionSlot slot;
        std::type_index type;
        std::string name;  ///< the class name, as the missing-component line writes it
        WhenMissing whenMissing;
        std::function<engine::Component*(engine::GameObject&)> find;
        std::function<engine::Component*(engine::GameObject&)> add;
        /// Called with the pause flag when the app pauses or resumes; may be empty.
        std::function<void(engine::Component&, bool paused)> onApplicationPause;
    };
    struct Service {
        ServiceSlot slot;
        std::type_index type;
        std::function<std::unique_ptr<CoreService>(CoreApplication&)> make;
    };
    struct TokenGate {
        std::type_index type;
        std::function<std::unique_ptr<TokenGateService>(const Network::NetworkParameters&)> make;
    };

    template <class T>
    static void RegisterCompanion(CompanionSlot slot, std::string name,
                                  WhenMissing whenMissing = WhenMissing::LogError,
                                  std::function<void(T&, bool paused)> onApplicationPause = nullptr) {
        Companion c{slot,
                    typeid(T),
                    std::move(name),
                    whenMissing,
                    [](engine::GameObject& go) -> engine::Component* { return go.GetComponent<T>(); },
                    [](engine::GameObject& go) -> engine::Component* { return go.AddComponent<T>(); },
                    nullptr};
        if (onApplicationPause) {
            c.onApplicationPause = [fn = std::move(onApplicationPause)](engine::Component& comp,
                                                                        bool paused) {
                if (auto* t = dynamic_cast<T*>(&comp)) fn(*t, paused);
            };
        }
        Add(std::move(c));
    }

    template <class T>
    requires std::is_base_of_v<CoreService, T>
    static void RegisterService(ServiceSlot slot, std::function<std::unique_ptr<T>(CoreApplication&)> make) {
        Add(Service{slot, typeid(T),
                    [make = std::move(make)](CoreApplication& root) -> std::unique_ptr<CoreService> {
                        return make(root);
                    }});
    }

    /// The one token gate, made from the root's network parameters.
    template <class T>
    requires std::is_base_of_v<TokenGateService, T>
    static void RegisterTokenGate(std::function<std::unique_ptr<T>(const Network::NetworkParameters&)> make) {
        SetTokenGate(TokenGate{typeid(T),
                               [make = std::move(make)](const Network::NetworkParameters& p)
                                   -> std::unique_ptr<TokenGateService> { return make(p); }});
    }

    /// Makes the (uninitialised) cloud identity for InitAWS and RefreshAWS.
    static void RegisterCloudIdentity(std::function<std::unique_ptr<CloudIdentity>()> make);

    /// The game's answer to "is cloud save initialised and synced?", asked before the cloud identity
    /// is renewed. Without one the renewal is skipped.
    static void SetCloudSaveSyncedCheck(std::function<bool()> isSynced);

    /// The network parameters and base online feature of a root that was made without its own
    /// (a root from a scene file): the build's settings, installed before the root is made.
    static void SetRootConfiguration(std::shared_ptr<const Network::NetworkParameters> networkParameters,
                                     Network::RestApi::OnlineFeature baseOnlineFeature);

    /// Forgets every registration (tests; a shutdown).
    static void Clear();

    // Read by the root.
    /// The root's own companions and the registered ones, in slot order (registration order within one).
    static std::vector<Companion> Companions();
    /// The registered services in slot order (registration order within one).
    static std::vector<Service> Services();
    static const TokenGate* TokenGateMaker();
    static std::unique_ptr<CloudIdentity> MakeCloudIdentity();
    static bool HasCloudIdentityMaker();
    /// False without a registered check.
    static bool IsCloudSaveSynced();
    static std::shared_ptr<const Network::NetworkParameters> RootNetworkParameters();
    static Network::RestApi::OnlineFeature RootBaseOnlineFeature();

private:
    static void Add(Companion companion);
    static void Add(Service service);
    static void SetTokenGate(TokenGate gate);
};

}  // namespace VelmoraNet::Foundation
