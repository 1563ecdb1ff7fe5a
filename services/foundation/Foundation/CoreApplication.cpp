/*
 * Brings up the one live services root and carries it through its life. Awake publishes the root
 * in a locked anchor, gathers the companions, installs the key-value store and makes the services;
 * Start and Update then drive those services, and Update also times the renewal of the cloud
 * identity. Other threads read only the anchor, and hand routines over through the dispatcher
 * queue held there. A copy that finds a live root never sets _isInstance, so its later engine
 * callbacks do nothing.
 */
#include "services/foundation/Foundation/CoreApplication.h"

#include <mutex>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "services/foundation/Foundation/AsyncCoroutine.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/EventManager.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {
namespace {

constexpr const char* kMissingNetworkParameters = "NetworkParameters must be set for CoreApplication to work";

// What other threads may learn about the live root, under one lock. They never touch the component
// itself: it may be destroyed by the main thread at any moment.
struct Anchor {
    std::mutex mutex;
    CoreApplication* instance = nullptr;
    std::thread::id mainThread;
    std::optional<std::thread::id> lastKnownMainThread;
    std::shared_ptr<EventQueue> queue;  ///< the root's dispatcher queue, when it has one
};

// A function-local static is built at its first use, and by one thread only, so callers need no
// set-up order.
Anchor& TheAnchor() {
    static Anchor a;
    return a;
}

std::atomic<bool> s_isQuitting{false};

// A blank separates the parts of a user agent, so a product called "My Game" must go in as
// "MyGame".
std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](unsigned char c) { return c == ' ' || c == '\t'; });
    return text;
}

std::string EngineToken() {
    return std::string(CoreApplication::kEngineName) + "/" + CoreApplication::kEngineVersion;
}

ExtraInfo VersionInfo() {
    return ExtraInfo{{"SDK Version", SDKVersionManager::Version()}};
}

}  // namespace

// The constructing thread stands in as the main thread until Start records the thread it runs on.
CoreApplication::CoreApplication(std::shared_ptr<const Network::NetworkParameters> networkParameters)
    : _mainThread(std::this_thread::get_id()), _networkParameters(std::move(networkParameters)) {}

// Covers a root destroyed without OnDestroy. After OnDestroy this changes nothing, since the
// anchor no longer names this object.
CoreApplication::~CoreApplication() {
    Unpublish();
}

// ---------------------------------------------------------------- static access

CoreApplication* CoreApplication::Instance() {
    {
        // The lock ends with this block, before the logging below: a log listener that asks for
        // the root on this thread would otherwise wait for a mutex the thread already holds.
        Anchor& a = TheAnchor();
        std::lock_guard lock(a.mutex);
        if (a.instance) return a.instance;
    }
    const bool running = engine::World::Exists() && !engine::Application::isQuitting();
    VelmLogger::Log(running ? VelmLogger::Severity::Error : VelmLogger::Severity::Warning, _kModuleName,
                    std::string_view("Missing CoreApplication Instance"));
    return nullptr;
}

bool CoreApplication::HasInstance() {
    Anchor& a = TheAnchor();
    std::lock_guard lock(a.mutex);
    return a.instance != nullptr;
}

// Instance and thread are read under one lock, so the answer can't mix two roots.
bool CoreApplication::IsMainThreadWithInstance() {
    Anchor& a = TheAnchor();
    std::lock_guard lock(a.mutex);
    return a.instance && a.mainThread == std::this_thread::get_id();
}

bool CoreApplication::IsQuitting() {
    return s_isQuitting.load();
}

std::optional<std::thread::id> CoreApplication::LastKnownMainThread() {
    Anchor& a = TheAnchor();
    std::lock_guard lock(a.mutex);
    return a.lastKnownMainThread;
}

void CoreApplication::ExecuteCoroutine(engine::Routine routine, bool preferablyOnMainThread) {
    CoreApplication* instance = nullptr;
    bool onMainThread = false;
    std::shared_ptr<EventQueue> queue;
    {
        Anchor& a = TheAnchor();
        std::lock_guard lock(a.mutex);
        instance = a.instance;
        // The instance pointer is used after the lock only when this is true: the root is
        // destroyed on the main thread, so it can't vanish while that same thread is in here.
        onMainThread = instance && a.mainThread == std::this_thread::get_id();
        // The copied shared pointer keeps the queue alive for the push below, even if the root
        // goes meanwhile.
        queue = a.queue;
    }
    if (onMainThread) {
        instance->StartCoroutine(std::move(routine));
        return;
    }
    if (instance && preferablyOnMainThread) {
        if (queue) {
            // std::function needs a copyable callable; the routine itself is move-only.
            auto held = std::make_shared<engine::Routine>(std::move(routine));
            // The root may be gone by the time the queue is drained, so the step asks again;
            // without a root the routine is dropped unstarted. The routine is moved out, so the
            // step is good for one run.
            queue->Push({"StartCoroutine", [held] {
                             if (HasInstance()) Instance()->StartCoroutine(std::move(*held));
                         }});
            return;
        }
        // No return follows: the routine still runs, on the calling thread.
        VelmLogger::Warning(_kModuleName, std::string_view("Missing EventManager component"));
    }
    AsyncCoroutine::RecursivelyMoveNext(std::move(routine));
}

std::string CoreApplication::GetUserAgent() {
    // The host reports the system as "<name> <release>".
    const std::string os = engine::Application::operatingSystem();
    // "Linux 6.1.0" has its blank at 5 and splits into "Linux" and "6.1.0". Without a blank the
    // whole text is the name and the version is empty.
    const auto blank = os.find(' ');
    const std::string osName = os.substr(0, blank);
    const std::string osVersion = blank == std::string::npos ? std::string() : os.substr(blank + 1);
    return WithoutBlanks(engine::Application::productName()) + "/" + engine::Application::version() + " " +
           engine::Application::platform() + "/" + osName + "-" + osVersion + " " + EngineToken();
}

// Leaves out the product version, the platform and the operating system, so an update of those
// doesn't change the text.
std::string CoreApplication::GetUserAgentLite() {
    return WithoutBlanks(engine::Application::productName()) + " " + EngineToken() + " SDK/" +
           SDKVersionManager::Version();
}

// ---------------------------------------------------------------- instance

bool CoreApplication::IsMainThread() const {
    return _mainThread.load() == std::this_thread::get_id();
}

// Awake hands the parameters to the gate's maker once; a later change is not passed on from here.
void CoreApplication::SetNetworkParameters(std::shared_ptr<const Network::NetworkParameters> parameters) {
    _networkParameters = std::move(parameters);
}

CoreApplicationDelegate* CoreApplication::coreApplicationDelegate() const {
    return Companion<CoreApplicationDelegate>();
}

EventManager* CoreApplication::eventManager() const {
    return Companion<EventManager>();
}

void CoreApplication::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // The check comes before Publish, which would otherwise overwrite the live root's entry in the
    // anchor.
    if (HasInstance()) {
        engine::Destroy(gameObject());
        return;
    }
    Initialize();
}

void CoreApplication::Initialize() {
    VelmLogger::Info(_kModuleName, std::string_view("Initialization"), VersionInfo());
    _isInstance = true;
    s_isQuitting = false;  // a new root is a new run (tests make several in one process)
    // Must come before GatherCompanions: Publish clears the anchor's queue, and GatherCompanions
    // fills it from the event manager.
    Publish();
    GatherCompanions();
    // Installed ahead of MakeServices, so the service makers can already use the store.
    KeyValueStore::SetInstance(std::make_shared<PlayerPrefsKeyValueStore>());
    // Parameters given to this root win over the registered ones. The registered base feature is
    // taken only along with the registered parameters, and only when no tag was set before.
    if (!_networkParameters) {
        _networkParameters = CoreApplicationPlugins::RootNetworkParameters();
        if (_applicationBaseOnlineFeature.tag.empty())
            _applicationBaseOnlineFeature = CoreApplicationPlugins::RootBaseOnlineFeature();
    }
    if (!_networkParameters) {
        // A build without its required configuration: nothing below is made, and nothing that runs
        // later asks for what was not made.
        VelmLogger::Error(_kModuleName, std::string_view(kMissingNetworkParameters));
        throw std::invalid_argument(kMissingNetworkParameters);
    }
    MakeServices();
    VelmLogger::Debug(_kModuleName, std::string_view("Initialized"), VersionInfo());
}

// Looks for each registered companion on the root's game object and adds a missing one only where
// its definition allows that. One that is still missing is logged and left out, so Companion()
// gives null for it and start-up goes on.
void CoreApplication::GatherCompanions() {
    engine::GameObject& go = *gameObject();
    for (const CoreApplicationPlugins::Companion& def : CoreApplicationPlugins::Companions()) {
        engine::Component* found = def.find(go);
        if (!found && def.whenMissing == WhenMissing::Add && def.add) found = def.add(go);
        if (!found) {
            VelmLogger::Error(_kModuleName, "Missing " + def.name + " component");
            continue;
        }
        _companions.push_back({def.type, found, def.onApplicationPause});
    }
    // Taken once, so that other threads can queue work without touching the component.
    if (EventManager* em = eventManager()) {
        Anchor& a = TheAnchor();
        std::lock_guard lock(a.mutex);
        a.queue = em->queue();
    }
}

// The gate is made first, so the makers that follow, which get the root itself, can reach it
// through tokenGate(). A maker that gives null simply adds no service.
void CoreApplication::MakeServices() {
    if (const auto* gate = CoreApplicationPlugins::TokenGateMaker()) {
        if (auto made = gate->make(*_networkParameters)) {
            // Read before the move; the object keeps its address when _services takes ownership.
            _oauthGate = made.get();
            _services.emplace_back(gate->type, std::move(made));
        }
    }
    for (const CoreApplicationPlugins::Service& def : CoreApplicationPlugins::Services())
        if (auto made = def.make(*this)) _services.emplace_back(def.type, std::move(made));
}

void CoreApplication::Publish() {
    Anchor& a = TheAnchor();
    std::lock_guard lock(a.mutex);
    a.instance = this;
    a.mainThread = _mainThread.load();
    a.lastKnownMainThread = a.mainThread;
    a.queue.reset();
}

void CoreApplication::Unpublish() {
    Anchor& a = TheAnchor();
    std::lock_guard lock(a.mutex);
    // A losing copy also gets here when it is destroyed, and must not clear the live root's entry.
    // The last known main thread is left in place on purpose of LastKnownMainThread, which still
    // answers after the root is gone.
    if (a.instance != this) return;
    a.instance = nullptr;
    a.queue.reset();
}

void CoreApplication::Start() {
    if (!_isInstance) return;
    _mainThread = std::this_thread::get_id();
    {
        Anchor& a = TheAnchor();
        std::lock_guard lock(a.mutex);
        // emplace gives back the stored id, so both fields get the same thread in one step.
        if (a.instance == this) a.mainThread = a.lastKnownMainThread.emplace(_mainThread.load());
    }
    for (auto& [type, service] : _services) service->OnRootStart();
}

void CoreApplication::Update() {
    if (!_isInstance) return;
    for (auto& [type, service] : _services) service->OnRootUpdate();
    if (!_awsConfiguration) return;
    // Real seconds: the session token expires in real time, whatever the game's time scale.
    _sessionTokenTimer += engine::Time::unscaledDeltaTime();
    // While the cloud save is not synced the timer runs on past 3300 seconds, so the renewal comes
    // in the first frame that finds it synced.
    if (_sessionTokenTimer > SESSION_TOKEN_EXPIRATION_TIME && CoreApplicationPlugins::IsCloudSaveSynced()) {
        RefreshAWS();
    }
}

// The handler is optional, and the component may have been destroyed since it was gathered, so
// both are tested for each companion.
void CoreApplication::OnApplicationPause(bool paused) {
    if (!_isInstance) return;
    for (CompanionEntry& c : _companions)
        if (c.onApplicationPause)
            if (engine::Component* comp = c.component.get()) c.onApplicationPause(*comp, paused);
}

void CoreApplication::OnApplicationQuit() {
    if (!_isInstance) return;
    // Set before the store is removed, so code that runs during the removal already sees the app
    // quitting.
    s_isQuitting = true;
    KeyValueStore::ResetInstance();
}

void CoreApplication::OnDestroy() {
    Unpublish();
}

// ---------------------------------------------------------------- cloud identity

void CoreApplication::InitAWS(int userId) {
    // Made before the old identity is touched: when no maker is registered, the current identity
    // and its timer stay as they are.
    auto made = CoreApplicationPlugins::MakeCloudIdentity();
    if (!made) {
        VelmLogger::Error(_kModuleName,
                          std::string_view("No cloud identity is registered; it cannot be started"));
        return;
    }
    ReplaceAWS(std::move(made));
    _awsConfiguration->Init(userId);
    _sessionTokenTimer = 0.0f;
}

// The object is kept, so pointers from awsConfiguration() stay valid; the flag stops a second call
// or a later ReplaceAWS from disposing it again.
void CoreApplication::DisposeAWS() {
    if (_awsConfiguration && !_awsConfigurationDisposed) _awsConfiguration->Dispose();
    _awsConfigurationDisposed = true;
    _sessionTokenTimer = 0.0f;
}

void CoreApplication::ReplaceAWS(std::unique_ptr<CloudIdentity> next) {
    // Dispose has to come before the assignment below, which destroys the old object.
    if (_awsConfiguration && !_awsConfigurationDisposed) _awsConfiguration->Dispose();
    _awsConfiguration = std::move(next);
    _awsConfigurationDisposed = false;
}

void CoreApplication::RefreshAWS() {
    if (!_awsConfiguration) {
        engine::Log::Error(
            "AWS Configuration is not initialized! Could not refresh AWS Cognito session token.");
        return;
    }
    // The gate and its user first: without them a new identity could not be started, and the old
    // one (of a user who signed out, say) is kept as it is. The timer starts again, so the next try
    // comes a whole period later and not every frame; a sign-in makes a new identity anyway.
    const char* missing = nullptr;
    // Set in the else-if below. Whenever missing is still null after the checks, this holds a
    // value, which the dereference at the end relies on.
    std::optional<int> userId;
    if (!_oauthGate) {
        missing = "OauthGate is not initialized! Could not refresh AWS Cognito session token.";
    } else if (userId = _oauthGate->UserDetailsId(); !userId) {
        missing = "No 'UserDetails' set in OauthGate! Could not refresh AWS Cognito session token.";
    }
    if (missing) {
        engine::Log::Error(missing);
        _sessionTokenTimer = 0.0f;
        return;
    }
    ReplaceAWS(CoreApplicationPlugins::MakeCloudIdentity());
    if (_awsConfiguration) _awsConfiguration->Init(*userId);
    _sessionTokenTimer = 0.0f;
}

}  // namespace VelmoraNet::Foundation
