// The community hub's console tab on the built-in skin, through the whole frame loop (hub, table,
// layout pass, drawing with the null backend), with the console at its default 1,000 lines.
//   ConsoleHundredLinesFrame  100 lines logged (untimed) reach the console in one frame: the
//                             console's move, the view's counting, listing and cell insertions and
//                             removals, and the rest of the frame that shows them (goal: under 1 ms
//                             in release)
//   ConsoleHundredLinesLogged the logging of those 100 lines alone (formatting, the console's
//                             intake), for reference
//   HubForcedReLayout         one forced re-layout of the hub with the console tab (goal: under
//                             0.5 ms in release)
//   ConsoleIdleFrame          a frame where nothing changed, for reference

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchInterface.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/EventManager.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayout.h"
#include "services/interface/UserInterface/InterfaceKit.h"

using namespace VelmoraNet::Foundation;
using namespace VelmoraNet::UserInterface;

namespace {

class HubConsole {
public:
    HubConsole() {
        // The debug builds' level: the table's own Trace lines would feed the console back.
        VelmLogger::SetGlobalLogLevel(VelmLogger::Severity::Debug);
        engine::Log::SetEchoToStderr(false);

        CoreApplicationPlugins::Clear();
        LocalizationManager::RegisterWithRoot();
        Preferences::RegisterWithRoot();
        RegisterInterfaceKit();
        CommunityHubLauncher::RegisterWithRoot();
        auto tools = std::make_shared<DebugToolsParameters>();
        tools->enableConsole = true;
        engine::GameObject* go = engine::GameObject::Create("VelmoraNet");
        go->AddComponent<CoreApplicationDelegate>(tools);
        go->AddComponent<EventManager>();
        go->AddComponent<CommunityHubLauncher>()->autoLaunch = true;
        root_ = go->AddComponent<CoreApplication>(std::make_shared<VelmoraNet::Network::NetworkParameters>());
        world_.Step();
        root_->Service<Preferences>()->SetInterfaceDisplayMode(Preferences::DisplayMode::Regular);
        root_->coreApplicationDelegate()->DisplayConsoleContent();
        Lines(1000);
        world_.Step(10);
    }
    ~HubConsole() {
        CoreApplicationPlugins::Clear();
        VelmLogger::SetGlobalLogLevel(std::nullopt);
    }

    void Lines(int n) {
        for (int i = 0; i < n; ++i) {
            const auto severity = static_cast<VelmLogger::Severity>(1 + i % 6);  // Debug to Fatal
            VelmLogger::Log(severity, "Bench", "line " + std::to_string(i));
        }
    }
    void Frame() { world_.Step(); }
    CommunityHubLayout& layout() { return *CommunityHubLauncher::RootCommunityHub()->communityHubLayout(); }

private:
    vor_bench::InterfaceScreen screen_;
    engine::testing::HeadlessWorld& world_ = screen_.world();
    CoreApplication* root_ = nullptr;
};

HubConsole& Hub() {
    static HubConsole hub;
    return hub;
}

void ConsoleHundredLinesFrame(benchmark::State& state) {
    HubConsole& hub = Hub();
    for (auto _ : state) {
        state.PauseTiming();
        hub.Lines(100);
        state.ResumeTiming();
        hub.Frame();
    }
}
BENCHMARK(ConsoleHundredLinesFrame)->Unit(benchmark::kMicrosecond);

void ConsoleHundredLinesLogged(benchmark::State& state) {
    HubConsole& hub = Hub();
    for (auto _ : state) {
        hub.Lines(100);
        state.PauseTiming();
        hub.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(ConsoleHundredLinesLogged)->Unit(benchmark::kMicrosecond);

void HubForcedReLayout(benchmark::State& state) {
    HubConsole& hub = Hub();
    for (auto _ : state) hub.layout().UpdateLayout(true);
}
BENCHMARK(HubForcedReLayout)->Unit(benchmark::kMicrosecond);

void ConsoleIdleFrame(benchmark::State& state) {
    HubConsole& hub = Hub();
    for (auto _ : state) hub.Frame();
}
BENCHMARK(ConsoleIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
