#pragma once
// Shared helpers of the services foundation tests: log lines without their time stamp, and a
// headless world with the services root on it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/EventManager.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace velm_test {

using namespace VelmoraNet::Foundation;

/// "[Info][Module] message ..." of a services line: the time stamp field removed.
inline std::string Body(const std::string& line) {
    if (line.size() < 2 || line[0] != '[') return line;
    const auto close = line.find(']');
    return close == std::string::npos ? line : line.substr(close + 1);
}

/// The bodies of the captured lines of one engine log type.
inline std::vector<std::string> Bodies(const engine::testing::LogCapture& log, engine::LogType type) {
    std::vector<std::string> out;
    for (const auto& e : log.entries())
        if (e.type == type) out.push_back(Body(e.message));
    return out;
}

inline bool HasBody(const engine::testing::LogCapture& log, engine::LogType type, const std::string& body) {
    for (const auto& b : Bodies(log, type))
        if (b == body) return true;
    return false;
}

/// Restores the logger's switches that a test changes.
struct LoggerGuard {
    LoggerGuard() { VelmLogger::SetGlobalLogLevel(VelmLogger::Severity::Trace); }
    ~LoggerGuard() {
        VelmLogger::SetGlobalLogLevel(std::nullopt);
        VelmLogger::SetEnableTestMode(false);
        VelmLogger::SetIsDebugBuild(debugBuild);
    }
    bool debugBuild = VelmLogger::IsDebugBuild();
};

/// A headless world with nothing registered; MakeRoot puts the services root on it.
class ServicesWorld {
public:
    ServicesWorld() {
        CoreApplicationPlugins::Clear();
        KeyValueStore::ResetInstance();
    }
    ~ServicesWorld() {
        world_.reset();
        CoreApplicationPlugins::Clear();
        KeyValueStore::ResetInstance();
    }

    struct RootDef {
        std::shared_ptr<const DebugToolsParameters> debugTools;
        bool withEventManager = true;
        bool withDelegate = true;
        bool withNetworkParameters = true;
        /// More companions on the root's object, added before the root wakes.
        std::function<void(engine::GameObject&)> addCompanions;
    };

    /// The delegate and dispatcher are added first, so the root finds them when it wakes.
    CoreApplication* MakeRoot(const RootDef& def) {
        engine::GameObject* go = engine::GameObject::Create("VelmoraNet");
        if (def.withDelegate) go->AddComponent<CoreApplicationDelegate>(def.debugTools);
        if (def.withEventManager) go->AddComponent<EventManager>();
        if (def.addCompanions) def.addCompanions(*go);
        auto params =
            def.withNetworkParameters ? std::make_shared<VelmoraNet::Network::NetworkParameters>() : nullptr;
        return go->AddComponent<CoreApplication>(params);
    }
    CoreApplication* MakeRoot() { return MakeRoot(RootDef{}); }

    engine::testing::HeadlessWorld& world() { return *world_; }
    engine::testing::LogCapture& log() { return world_->log(); }
    void Step(int frames = 1) { world_->Step(frames); }

private:
    LoggerGuard logger_;
    std::unique_ptr<engine::testing::HeadlessWorld> world_ =
        std::make_unique<engine::testing::HeadlessWorld>();
};

/// A community hub side of the debug tools that records what it is asked ("show", "show+console",
/// each application content as "+app", "hide", "select console").
class RecordingHost : public VelmoraNet::Foundation::DebugContentsHost {
public:
    void ShowDebugContents(bool withConsole, const VelmoraNet::Foundation::CommunityHubContents& own) override {
        std::string call = withConsole ? "show+console" : "show";
        for (std::size_t i = 0; i < own.size(); ++i) call += "+app";
        calls.push_back(call);
    }
    void HideDebugContents() override { calls.push_back("hide"); }
    void SelectConsoleTab() override { calls.push_back("select console"); }
    std::vector<std::string> calls;
};

}  // namespace velm_test
