// The community hub's console tab on the built-in skin, through the whole frame loop (hub, table,
// layout pass, drawing with the null backend), with the console at its default 1,000 lines.
//   ConsoleHundredLinesFrame  100 new lines reach the console in one frame: the console's move,
//                             the view's counting, filtering and cell insertions, and the frame
//                             that shows them (goal: under 1 ms in release)
//   HubForcedReLayout         one forced re-layout of the hub with the console tab (goal: under
//                             0.5 ms in release)
//   ConsoleIdleFrame          a frame where nothing changed, for reference

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"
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
        // The console takes every line; the logger's own level only keeps the figures' output quiet.
        VelmLogger::SetGlobalLogLevel(VelmLogger::Severity::Trace);
        engine::Log::SetEchoToStderr(false);
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::RegisterRenderTypes();
        engine::ui::RegisterUITypes();
        auto font = engine::Font::FromFile(VOR_SOURCE_DIR "/resources/Fonts/DejaVuSans.ttf");
        if (!font) {
            std::fprintf(stderr, "font: %s\n", font.error().message.c_str());
            std::exit(1);
        }
        engine::ui::UIFonts::SetDefault(*font);
        display_.setSize({1280, 720});
        engine::Screen::Install(&display_);
        render_ = std::make_unique<engine::RenderSystem>(world_.world(), std::make_unique<engine::NullRenderer>());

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
        render_.reset();
        engine::Screen::Install(nullptr);
        CoreApplicationPlugins::Clear();
        VelmLogger::SetGlobalLogLevel(std::nullopt);
    }

    void Lines(int n) {
        for (int i = 0; i < n; ++i) {
            const auto severity = static_cast<VelmLogger::Severity>(i % 7);
            VelmLogger::Log(severity, "Bench", "line " + std::to_string(i));
        }
    }
    void Frame() { world_.Step(); }
    CommunityHubLayout& layout() { return *CommunityHubLauncher::RootCommunityHub()->communityHubLayout(); }

private:
    engine::testing::HeadlessWorld world_;
    engine::NullDisplay display_;
    std::unique_ptr<engine::RenderSystem> render_;
    CoreApplication* root_ = nullptr;
};

HubConsole& Hub() {
    static HubConsole hub;
    return hub;
}

void ConsoleHundredLinesFrame(benchmark::State& state) {
    HubConsole& hub = Hub();
    for (auto _ : state) {
        hub.Lines(100);
        hub.Frame();
    }
}
BENCHMARK(ConsoleHundredLinesFrame)->Unit(benchmark::kMicrosecond);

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
