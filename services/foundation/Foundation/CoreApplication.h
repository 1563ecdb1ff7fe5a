#pragma once
// The root of the services library: a scene component kept across scene loads, of which only the
// first instance lives. On creation it gathers its companion components, installs the key-value
// store, and makes the token gate (from the required network parameters) and the other services
// that modules registered (CoreApplicationPlugins). It offers static access to them, the main
// thread, a way to run a routine from any thread, the signed-in user's cloud identity, and the
// library's user agents.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/foundation/Foundation/Configuration.h"
#include "services/foundation/Foundation/CoreServices.h"

namespace VelmoraNet::Foundation {

class CoreApplicationDelegate;
class EventManager;

class CoreApplication : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "CoreApplication";
    static constexpr float SESSION_TOKEN_EXPIRATION_TIME = 3300.0f;  ///< seconds
    /// The host layer's token in the user agents. Changed only by hand: the lite user agent seeds the
    /// device pass phrase, so it must not move with host updates.
    static constexpr const char* kEngineName = "engine";
    static constexpr const char* kEngineVersion = "1.0.0";

    /// `networkParameters` may also be set before creation with SetNetworkParameters.
    explicit CoreApplication(std::shared_ptr<const Network::NetworkParameters> networkParameters = nullptr);
    CoreApplication(const CoreApplication&) = delete;
    ~CoreApplication() override;

    // --- static access (main thread unless said otherwise) ---
    /// The live instance; without one logs "Missing CoreApplication Instance" (Error while the app
    /// runs, else Warning) and gives null.
    static CoreApplication* Instance();
    /// Any thread.
    static bool HasInstance();
    /// Any thread: false without an instance, else whether the caller is its main thread.
    static bool IsMainThreadWithInstance();
    /// Any thread: set when the app quits.
    static bool IsQuitting();
    /// Any thread: the main thread of the live root, or of the last one that lived; none before any.
    static std::optional<std::thread::id> LastKnownMainThread();

    /// Any thread. On the root's main thread the routine starts on the root at once. From another
    /// thread with `preferablyOnMainThread` it is queued on the root's dispatcher and starts at its
    /// next drain. Otherwise (no root, or another thread without the flag) it runs to its end at once
    /// on the calling thread (AsyncCoroutine::RecursivelyMoveNext).
    static void ExecuteCoroutine(engine::Routine routine, bool preferablyOnMainThread);

    /// PRODUCT/VERSION PLATFORM/OSNAME-OSVERSION ENGINE/ENGINEVERSION, e.g.
    /// "vor/1.0.0 Linux/Linux-6.1.0-18-amd64 engine/1.0.0".
    static std::string GetUserAgent();
    /// PRODUCT ENGINE/ENGINEVERSION SDK/1.2.4: stable across runs of one installation.
    static std::string GetUserAgentLite();

    // --- per instance ---
    /// Any thread.
    bool IsMainThread() const;

    /// Without parameters of its own at creation, the root takes the registered ones
    /// (CoreApplicationPlugins::SetRootConfiguration), and the base online feature with them.
    void SetNetworkParameters(std::shared_ptr<const Network::NetworkParameters> parameters);
    const Network::NetworkParameters* networkParameters() const { return _networkParameters.get(); }

    /// A companion component found (or added) at creation; null when it was missing or is gone.
    template <class T>
    T* Companion() const {
        for (const CompanionEntry& c : _companions)
            if (c.type == std::type_index(typeid(T))) return dynamic_cast<T*>(c.component.get());
        return nullptr;
    }
    /// A service made at creation (the token gate among them); null when none was made.
    template <class T>
    T* Service() const {
        for (const auto& [type, service] : _services)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        return nullptr;
    }
    CoreApplicationDelegate* coreApplicationDelegate() const;
    EventManager* eventManager() const;
    TokenGateService* tokenGate() const { return _oauthGate; }
    /// The online-feature tag every signed-in user of this application gets (its tag may be empty).
    const Network::RestApi::OnlineFeature& ApplicationBaseOnlineFeature() const {
        return _applicationBaseOnlineFeature;
    }
    void SetApplicationBaseOnlineFeature(Network::RestApi::OnlineFeature feature) {
        _applicationBaseOnlineFeature = std::move(feature);
    }
    /// The cloud identity, or null before the first sign-in; after DisposeAWS the disposed one.
    CloudIdentity* awsConfiguration() const { return _awsConfiguration.get(); }

    /// Makes a new cloud identity for the user (disposing the one it replaces) and resets the
    /// session timer. The token gate calls it after every successful sign-in.
    void InitAWS(int userId);
    /// Disposes the current cloud identity (kept referenced) and resets the session timer.
    void DisposeAWS();
    /// Replaces the cloud identity with a fresh one for the token gate's user. Without the gate or
    /// its user the identity stays as it is, the failure is written to the error log and the timer
    /// starts again: the next try is a whole period later.
    void RefreshAWS();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Initialize();
    void GatherCompanions();
    void MakeServices();
    void Publish();
    void Unpublish();

    std::atomic<std::thread::id> _mainThread;
    bool _isInstance = false;  ///< this one won; a later copy does nothing before it is destroyed
    float _sessionTokenTimer = 0.0f;
    std::shared_ptr<const Network::NetworkParameters> _networkParameters;
    Network::RestApi::OnlineFeature _applicationBaseOnlineFeature;
    struct CompanionEntry {
        std::type_index type;
        engine::Ref<engine::Component> component;
        std::function<void(engine::Component&, bool paused)> onApplicationPause;
    };
    std::vector<CompanionEntry> _companions;
    std::vector<std::pair<std::type_index, std::unique_ptr<CoreService>>> _services;
    TokenGateService* _oauthGate = nullptr;  ///< owned by _services
    void ReplaceAWS(std::unique_ptr<CloudIdentity> next);

    std::unique_ptr<CloudIdentity> _awsConfiguration;
    bool _awsConfigurationDisposed = false;  ///< so a replaced identity is disposed once
};

}  // namespace VelmoraNet::Foundation
