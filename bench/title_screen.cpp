// The title screen, in process and offscreen through SDL's software renderer at 1280 x 720, after
// one start-up chain against the sample content on a file:// server (so the bundle cache and the
// built-in resources are warm):
//   - "TitleScreen" loaded in single mode to its first frame drawn; goal in release: under 100 ms;
//   - one title frame once the intro has ended (idle camera, fog, embers); goal: under 8 ms;
//   - the relabelling after a language change (every label of every interface root, and the
//     language listeners); goal: under 20 ms.
// Run with SDL_VIDEODRIVER=offscreen.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/bundles/ContentPacker.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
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
#include "framework/Common/GameStartup.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Common/Version.h"
#include "frontend/TitleScreen/MainMenuController.h"
#include "frontend/TitleScreen/MenuOptions.h"

namespace {

namespace fs = std::filesystem;
using Root = Qor::Common::PersistantGameObject;
using Clock = std::chrono::steady_clock;

const fs::path kSource = VOR_SOURCE_DIR;

/// The world after one start: window, renderer, the root and "TitleScreen" with its intro over.
class TitleEnvironment {
public:
    TitleEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Log::SetEchoToStderr(false);
        engine::Application::setPersistentDataPath(dir_.path() / "data");
        engine::PlayerPrefs::Install(std::make_shared<engine::PreferenceStore>(dir_.path() / "data/prefs.json"));
        // A player who has seen the start-up panels.
        engine::PlayerPrefs::SetInt(Qor::Vor::MainMenuController::kPrefFirstStartup, 0);
        engine::PlayerPrefs::SetInt(Qor::Vor::MainMenuController::kPrefVelmoraNetIntroReminder, 0);
        engine::assets::Resources::SetRoot(kSource / "resources");
        engine::PlayerPrefs::SetString(Qor::Vor::MainMenuController::kPrefLastKnownVersion, Qor::Common::Version::AppVersion());

        engine::bundles::PackOptions pack;
        pack.contentDir = kSource / "content";
        pack.outDir = dir_.path() / "server/AssetBundles";
        pack.version = "0.1.0";
        if (auto packed = engine::bundles::PackContent(pack); !packed) throw std::runtime_error(packed.error().message);

        world_ = std::make_unique<engine::World>();
        auto window = engine::Window::Create({.width = 1280, .height = 720});
        if (!window) throw std::runtime_error(window.error().message);
        window_ = std::move(window).value();
        engine::Screen::Install(window_.get());
        auto backend = engine::SdlRenderer::Create(window_->sdl(), {.kind = engine::RendererKind::Software, .vsync = false});
        if (!backend) throw std::runtime_error(backend.error().message);
        render_ = std::make_unique<engine::RenderSystem>(*world_, std::move(backend).value());

        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::ui::RegisterUITypes();
        engine::assets::InstallSceneFiles();
        Qor::Common::InitializeGame({.bundleServerUrl = "file://" + pack.outDir.generic_string() + "/"});
        if (auto scene = engine::SceneManager::LoadScene("Start"); !scene) throw std::runtime_error(scene.error().message);
        Until([] { return Root::Instance() && Root::Instance()->chainState() != Root::ChainState::Running; });
        if (Root::Instance()->chainState() != Root::ChainState::TitleLoaded) throw std::runtime_error("no title screen");
        WaitForIntro();
    }

    /// Runs frames until `done`; throws after 100000.
    template <class F>
    void Until(F done) {
        for (int i = 0; !done(); ++i) {
            if (i > 100000) throw std::runtime_error("gave up waiting");
            world_->RunFrame();
        }
    }
    void WaitForIntro() {
        Until([] {
            auto* menu = engine::FindObjectOfType<Qor::Vor::MainMenuController>(true);
            return menu && menu->IntroDone() && !AssetBundles::AssetBundleManager::IsBusy();
        });
    }
    engine::World& world() { return *world_; }

private:
    engine::testing::TempDir dir_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::RenderSystem> render_;
};

/// One environment for the whole program: a second SDL window per benchmark would only add noise.
TitleEnvironment& Environment() {
    static TitleEnvironment environment;
    return environment;
}

template <class F>
void Guarded(benchmark::State& state, F body) {
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void BM_TitleScreenToItsFirstFrame(benchmark::State& state) {
    Guarded(state, [&] {
        TitleEnvironment& env = Environment();
        for (auto _ : state) {
            const auto begin = Clock::now();
            if (auto scene = engine::SceneManager::LoadScene("TitleScreen"); !scene)
                throw std::runtime_error(scene.error().message);
            env.world().RunFrame();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        }
        env.WaitForIntro();
    });
}
BENCHMARK(BM_TitleScreenToItsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TitleFrame(benchmark::State& state) {
    Guarded(state, [&] {
        TitleEnvironment& env = Environment();
        for (auto _ : state) env.world().RunFrame();
    });
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RelabelAfterALanguageChange(benchmark::State& state) {
    Guarded(state, [&] {
        TitleEnvironment& env = Environment();
        Root* root = Root::Instance();
        // Both languages' texts merged once, as a first change does.
        auto merge = root->StartCoroutine(root->CoroutineLoadMainLocalization("fr", true));
        env.Until([&] { return !merge.IsRunning(); });
        bool french = false;
        for (auto _ : state) {
            french = !french;
            const std::string code = french ? "fr" : "en";
            const auto begin = Clock::now();
            engine::ui::Localization::SetLanguage(french ? "French" : "English");
            root->StartCoroutine(MenuOptions::CoroutineUpdateLabels(code));
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
            // The logo the listeners asked for loads outside the timing.
            env.Until([] { return !AssetBundles::AssetBundleManager::IsBusy(); });
        }
    });
}
BENCHMARK(BM_RelabelAfterALanguageChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
