/*
 * Brings the program up in a fixed order, runs the frame loop and takes everything down again. The
 * stages share process-wide state, such as the resource root, the current settings and the
 * persistent data path, so a stage has to come after the one that installs what it reads. A set-up
 * failure that stops the run is logged and gives exit code 1. Once the loop has started, a failed
 * screenshot only changes the exit code, so the shutdown steps still run in full.
 */
#include "app/App.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

#include "app/Services.h"
#include "app/Settings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "frontend/Promotion/StoreItem.h"
#include "framework/Common/Version.h"
#include "services/ServicesStartup.h"

namespace vor::app {
namespace {

// Lets a set-up step log its reason and leave Run in one return statement. The screenshot steps
// store the result instead, so the run carries on with a failing exit code.
int Fail(const std::string& message) {
    engine::Log::Error(message);
    return 1;
}

/// Loads the scene file additively and makes it the active scene, so the start-up chain loads no
/// title screen and the scene's session runs as a debug game.
engine::Result<void> OpenSceneBesideStart(const std::filesystem::path& path) {
    auto text = engine::files::ReadText(path);
    if (!text) return engine::MakeError("--scene " + path.string() + ": " + text.error().message);
    auto file = engine::assets::SceneFile::FromText(text.value(), path.string());
    if (!file) return engine::MakeError(file.error().message);
    // Only the file name goes in, so the folder plays no part in the scene's name.
    const std::string name = engine::bundles::SceneNameOfPath(path.filename().string());
    // Active before its objects are made: they take the active scene for their own, as when the
    // app starts from this scene.
    engine::SceneManager::RegisterScene(
        name, [build = engine::assets::MakeSceneBuilder(std::move(file).value())](engine::Scene& scene) {
            engine::SceneManager::SetActiveScene(&scene);
            return build(scene);
        });
    // Additive loading keeps "Start" in place, together with the services root that Run has
    // already made there.
    auto scene = engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    if (!scene) return engine::MakeError("--scene " + path.string() + ": " + scene.error().message);
    // Set again after the load: the call in the builder covers the time while objects are made,
    // and this one holds whatever happened to the active scene since.
    engine::SceneManager::SetActiveScene(scene.value());
    engine::Log::Info("Opened the scene \"" + name + "\" by itself");
    return {};
}

/// "promotion." + a promoted product's name gives the page it opens; products without one open nothing.
std::map<std::string, std::string> PromotionAddresses(const Settings& settings) {
    std::map<std::string, std::string> addresses;
    // A product named "Foo" is looked up as "promotion.Foo". A missing, non-text or empty value
    // adds no entry, so each address in the map has some text.
    for (const auto& entry : Qor::Common::kStoreItemIDNames)
        if (auto url = settings.GetString("promotion." + std::string(entry.name)); url && !url->empty())
            addresses.emplace(std::string(entry.name), *url);
    return addresses;
}

}  // namespace

// /proc/self/exe links to the running binary, so the working directory does not matter:
// /opt/vor/vor gives /opt/vor/resources. If the link cannot be read, the path is relative to the
// working directory.
std::filesystem::path DefaultResourceFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "resources";
    return exe.parent_path() / "resources";
}

// Only names the path. Run checks whether the file exists and goes on without settings when it
// does not.
std::filesystem::path DefaultSettingsFile() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("settings.json") : exe.parent_path() / "settings.json";
}

std::string DefaultBundleServer() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto folder = ec ? std::filesystem::absolute("bundles", ec) : exe.parent_path() / "bundles";
    return "file://" + (folder / "AssetBundles").generic_string() + "/";
}

int Run(const Options& options) {
    using namespace engine;

    // 1. Resources and the version: all that --version needs.
    const std::filesystem::path resources = options.resources.empty() ? DefaultResourceFolder() : options.resources;
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as not being a folder instead of
    // throwing.
    if (!std::filesystem::is_directory(resources, ec)) return Fail("resources folder " + resources.string() + " not found");
    assets::Resources::SetRoot(resources);
    // The one reader of "_version": the game names its bundle folder with the same text.
    using Qor::Common::Version;
    const std::string& version = Version::RawVersion();
    const std::string& build = Version::BuildNumber();
    Application::setVersion(version);
    // Leaves before the settings, data folder and log are touched, so a broken settings file
    // cannot stop --version and nothing is written to disk.
    if (options.version) {
        std::printf("vor %s%s\n", version.c_str(), build.empty() ? "" : (" (build " + build + ")").c_str());
        return 0;
    }
    if (version == "err") Log::Warning("The built-in text \"_version\" is missing");

    // 2. Settings, the data folder and the log. The build's settings file ships beside vor;
    // --settings names another in its place.
    const std::filesystem::path settingsFile = options.settings.empty() ? DefaultSettingsFile() : options.settings;
    // A file named by --settings counts as present without a check, so a wrong path fails in
    // Settings::Load. Only the default file may be absent, and a broken one still ends the run.
    const bool haveSettings = !options.settings.empty() || std::filesystem::exists(settingsFile, ec);
    if (haveSettings) {
        auto settings = Settings::Load(settingsFile);
        if (!settings) return Fail(settings.error().message);
        Settings::Install(std::move(settings).value());
    }
    // Must come before the first use of persistentDataPath() below, or the folder and log would be
    // made in the default place.
    if (!options.dataDir.empty()) Application::setPersistentDataPath(options.dataDir);
    if (options.offline) Application::setInternetReachability(NetworkReachability::NotReachable);
    // A folder that already exists is no error, and a successful call clears what an earlier check
    // left in ec.
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    if (ec) return Fail("data folder " + Application::persistentDataPath().string() + " could not be made: " + ec.message());
    Log::SetLogFile(Application::persistentDataPath() / "vor.log");
    Log::Info("vor " + version + " (" + build + ")");
    if (haveSettings)
        Log::Info("Settings from " + settingsFile.string());
    else
        Log::Warning("No settings file " + settingsFile.string() + ": the services have no build settings");

    // 3. The engine: world, window, renderer, audio, input.
    // A fixed step: scripted runs play the same on a loaded machine as on an idle one.
    std::shared_ptr<ManualClock> steppedClock;
    // Without --step the pointer stays null and the loop never moves a clock by hand.
    if (options.step > 0.0) {
        steppedClock = std::make_shared<ManualClock>();
        // Starts the wall time at the real date, so two stepped runs share their steps but not
        // their starting date.
        steppedClock->SetWall(std::chrono::system_clock::now());
    }
    auto world = std::make_unique<World>(steppedClock);
    RegisterRenderTypes();
    RegisterAudioTypes();
    assets::InstallSceneFiles();
    ui::RegisterUITypes();
    VelmoraNet::RegisterServicesAtStartup();
    // A setting of the wrong kind counts as missing: "bundleServer": 5 falls back to the local
    // folder, while an empty string is passed on as it is.
    Qor::Common::InitializeGame(
        {.bundleServerUrl = Settings::Current().GetString("bundleServer").value_or(DefaultBundleServer()),
         .storeBaseAddress = Settings::Current().GetString("storeBaseAddress").value_or(""),
         .promotionAddresses = PromotionAddresses(Settings::Current())});
    RegisterServices(Settings::Current());
    // The asset is optional, but one that exists and fails to load or apply ends the run.
    if (assets::Resources::Exists<RenderSettings>("RenderSettings")) {
        auto tables = assets::Resources::TryLoad<RenderSettings>("RenderSettings");
        if (!tables) return Fail(tables.error().message);
        if (auto applied = tables.value()->Apply(); !applied) return Fail("RenderSettings: " + applied.error().message);
    }

    auto window = Window::Create({.title = "vor",
                                  .width = options.windowWidth,
                                  .height = options.windowHeight,
                                  .fullScreen = options.fullScreen});
    if (!window) return Fail(window.error().message);
    // Screen is given a plain pointer while `window` keeps ownership, so it has to be cleared
    // before the window is destroyed.
    Screen::Install(window->get());
    auto backend = SdlRenderer::Create((*window)->sdl(), {.vsync = QualitySettings::vSyncCount() > 0});
    if (!backend) return Fail(backend.error().message);
    Log::Info("Video: " + (*window)->videoDriver() + ", renderer: " + std::string((*backend)->name()));
    auto render = std::make_unique<RenderSystem>(*world, std::move(backend).value());

    std::unique_ptr<AudioBackend> audioBackend;
    // Missing sound does not stop the run: NullAudio steps in, so the audio system always gets a
    // backend.
    if (auto mixer = SdlAudio::Open()) {
        audioBackend = std::move(mixer).value();
    } else {
        Log::Warning("No sound: " + mixer.error().message);
        audioBackend = std::make_unique<NullAudio>();
    }
    auto audio = std::make_unique<AudioSystem>(*world, std::move(audioBackend));

    auto input = std::make_unique<InputSystem>(*world);
    SdlInput sdlInput;
    input->AddSource(&sdlInput);
    std::unique_ptr<ScriptedInput> script;
    if (!options.inputScript.empty()) {
        auto loaded = ScriptedInput::Load(options.inputScript);
        if (!loaded) return Fail(loaded.error().message);
        script = std::move(loaded).value();
        // The input system gets a plain pointer, so `script` must live until RemoveSource below.
        // Scripted input is added beside the SDL source and does not replace it.
        input->AddSource(script.get());
    }

    // 4. The start-up scene, then the frame loop.
    if (auto scene = SceneManager::LoadScene("Start"); !scene) return Fail("scene \"Start\": " + scene.error().message);
    // Comes after "Start" has loaded and before --scene makes another scene active, because the
    // root is created in the active scene.
    MakeServicesRoot(Settings::Current());
    if (!options.scene.empty()) {
        if (auto opened = OpenSceneBesideStart(options.scene); !opened) return Fail(opened.error().message);
    }
    long frames = 0;
    int code = 0;
    while (!Application::quitRequested()) {
        // The clock moves before the frame, so the first frame already counts a step: with --step
        // 0.02, 50 frames advance it by 1 second.
        if (steppedClock) steppedClock->Advance(options.step);
        world->RunFrame();
        if (script) {
            for (const auto& path : script->TakeScreenshots())
                if (auto shot = render->SaveScreenshot(path); !shot) code = Fail(shot.error().message);
        }
        // The count rises only when a limit is set. With --frames 3 the loop ends after the third
        // frame, whose scripted screenshots have been saved by then.
        if (options.frames > 0 && ++frames >= options.frames) break;
    }

    // 5. Exit: the screenshot, the quit callbacks, the preferences; then everything in reverse.
    if (!options.screenshot.empty()) {
        if (auto shot = render->SaveScreenshot(options.screenshot); !shot) code = Fail(shot.error().message);
    }
    // The quit callbacks run before the save, so preferences they set are still written.
    Application::NotifyQuitting();
    PlayerPrefs::Save();
    // Objects go while the systems they talk to (audio, renderer) still stand.
    world->lifecycle().Teardown();
    if (script) input->RemoveSource(script.get());
    // The three systems were built on *world and go before it. The renderer also uses the window's
    // SDL handle, so the window outlives it.
    input.reset();
    audio.reset();
    render.reset();
    Screen::Install(nullptr);
    window->reset();
    world.reset();
    // The log file is let go last, so messages from the teardown above can still reach it.
    Log::SetLogFile({});
    return code;
}

}  // namespace vor::app
