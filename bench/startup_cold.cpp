// A cold start to "TitleScreen" with a warm bundle cache, in process and offscreen: a new world
// and window, the engine's and the game's types, the built-in resources read afresh, the "Start"
// scene, and the whole start-up chain against the sample content on a file:// server (the
// manifest fetched again, every bundle served from the cache), until the title screen is in.
// The renderer is made as the app makes it; offscreen nothing paces the frames, so the counter
// "frames" tells what a display at 60 Hz would add (frames / 60 s). Argument: the interface language (0 English, 1 French, which
// merges a second text file). Goal in release: under 300 ms. Run with SDL_VIDEODRIVER=offscreen.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/bundles/ContentPacker.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UITypes.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "framework/Common/GameStartup.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Common/Version.h"
#include "session/Models/VorDBManager.h"

namespace {

namespace fs = std::filesystem;
using Root = Qor::Common::PersistantGameObject;

const fs::path kSource = fs::path(__FILE__).parent_path().parent_path();

void ResetGame() {
    AssetBundles::AssetBundleManager::Reset();
    Vor_AssetLoader::Reset();
    VorDBManager::Reset();
    Qor::Common::Version::Reset();
    engine::ui::Localization::Reset();
}

struct StartTime {
    double seconds = 0.0;
    int frames = 0;
};

/// One start: the time from the new world to "TitleScreen" loaded, and the frames it took.
StartTime StartToTitle(const std::string& server) {
    const auto begin = std::chrono::steady_clock::now();
    auto world = std::make_unique<engine::World>();
    auto window = engine::Window::Create({.width = 1280, .height = 720});
    if (!window) throw std::runtime_error(window.error().message);
    engine::Screen::Install(window->get());
    auto backend = engine::SdlRenderer::Create((*window)->sdl(), {.vsync = engine::QualitySettings::vSyncCount() > 0});
    if (!backend) throw std::runtime_error(backend.error().message);
    auto render = std::make_unique<engine::RenderSystem>(*world, std::move(backend).value());

    engine::assets::Resources::SetRoot(kSource / "resources");  // forgets every cached resource
    engine::RegisterRenderTypes();
    engine::ui::RegisterUITypes();
    engine::assets::InstallSceneFiles();
    Qor::Common::InitializeGame({.bundleServerUrl = server});
    if (auto scene = engine::SceneManager::LoadScene("Start"); !scene) throw std::runtime_error(scene.error().message);
    engine::Ref<Root> root(Root::Instance());
    int frames = 0;
    for (; root && root->chainState() == Root::ChainState::Running; ++frames) {
        if (frames > 100000) throw std::runtime_error("the start-up chain did not end");
        world->RunFrame();
    }
    if (!root || root->chainState() != Root::ChainState::TitleLoaded)
        throw std::runtime_error("the start-up chain did not reach the title screen");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    world->lifecycle().Teardown();
    render.reset();
    engine::Screen::Install(nullptr);
    window->reset();
    world.reset();
    ResetGame();
    return {seconds, frames};
}

void BM_ColdStartToTitleWithAWarmCache(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::testing::TempDir dir;
    engine::Application::setPersistentDataPath(dir.path() / "data");
    engine::PlayerPrefs::Install(std::make_shared<engine::PreferenceStore>(dir.path() / "data/prefs.json"));
    engine::bundles::PackOptions pack;
    pack.contentDir = kSource / "content";
    pack.outDir = dir.path() / "server/AssetBundles";
    pack.version = "0.1.0";
    if (auto packed = engine::bundles::PackContent(pack); !packed) {
        state.SkipWithError(packed.error().message.c_str());
        return;
    }
    const std::string server = "file://" + pack.outDir.generic_string() + "/";
    engine::PlayerPrefs::SetString("PREF_LANGUAGE", state.range(0) == 1 ? "fr" : "en");
    engine::Log::SetEchoToStderr(false);
    try {
        StartToTitle(server);  // the first start fills the cache and saves the manifest copy
        int frames = 0;
        for (auto _ : state) {
            const StartTime start = StartToTitle(server);
            state.SetIterationTime(start.seconds);
            frames = start.frames;
        }
        // A display that paces frames at 60 Hz adds about frames / 60 s.
        state.counters["frames"] = frames;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    engine::Log::SetEchoToStderr(true);
    engine::PlayerPrefs::Install(nullptr);
}
BENCHMARK(BM_ColdStartToTitleWithAWarmCache)
    ->ArgName("french")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
