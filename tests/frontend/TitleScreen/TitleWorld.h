#pragma once
// The fixture of the title-scene tests: the cutscene tests' headless world (game types, built-in
// resources, English texts) with the French texts too, the sample database handed over, an app
// root like the one of "Start" (root, level loader, collection, audio), and the real
// "TitleScreen" scene loaded on demand. The clock is the fixed one of the headless world.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/bundles/ContentPacker.h"
#include "engine/core/Time.h"
#include "framework/Common/Version.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "frontend/TitleScreen/MainMenuController.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "frontend/TitleScreen/TransitionController.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Audio/Vor_AudioController.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"
#include "session/Vor/Vor_LevelLoader.h"
#include "tests/session/Vor/Cutscene/CutsceneWorld.h"

namespace title_test {

using Qor::Vor::MainMenuController;
using Qor::Vor::TransitionController;

class TitleWorld : public cutscene_test::CutsceneWorld {
protected:
    TitleWorld() {
        const std::string fr = "content/localization/main/Localization_fr.csv";
        auto text = engine::files::ReadText(cutscene_test::kSource / fr);
        EXPECT_TRUE(text && engine::ui::Localization::LoadCsv(text.value(), fr));
        VorDBManager::Initialize(engine::assets::Resources::Load<VorDatabase>("Database/VorDatabase"));
        Vor_Globals::DeclareMachineGlobals();
        Qor::Common::GameSerializer::InitializePaths();
        appRoot = engine::GameObject::Create("AppRoot");
        engine::DontDestroyOnLoad(appRoot);
        appRoot->AddComponent<Qor::Common::PersistantGameObject>()->DBReference =
            engine::assets::ResourceRef<VorDatabase>("Database/VorDatabase");
        loader = appRoot->AddComponent<Vor_LevelLoader>();
        appRoot->AddComponent<UserCollectionManager>();
        appRoot->AddComponent<engine::AudioSource>();
        auto* audio = appRoot->AddComponent<Vor_AudioController>();
        audio->AudioSourceFx = appRoot->GetComponent<engine::AudioSource>();
        Qor::Vor::MainMenuController::DisplayNewPromo = true;
    }
    ~TitleWorld() override {
        // The session record is static: a test never hands its session to the next.
        if (GameData::IsInitialized() && !GameData::InstanceExists()) {
            auto* holder = engine::GameObject::Create("Session end")->AddComponent<GameData>();
            engine::DestroyImmediate(holder->gameObject());
        }
        VorDBManager::Reset();
    }

    /// The sample content packed into a file:// bundle server, and the asset loader initialised
    /// from it as at start-up (so texts, logos and scenario scenes load from bundles).
    void ServeSampleBundles() {
        engine::bundles::PackOptions pack{.contentDir = cutscene_test::kSource / "content",
                                          .outDir = server.path() / "AssetBundles", .version = "0.1.0"};
        ASSERT_TRUE(engine::bundles::PackContent(pack).ok());
        Vor_AssetLoader::SetAssetBundlesURL("file://" + (server.path() / "AssetBundles/").generic_string());
        // The root's start-up chain takes it from here, as in "Start" (it loads no scene from this one).
        appRoot->AddComponent<Vor_AssetLoader>();
        auto* root = Qor::Common::PersistantGameObject::Instance();
        ASSERT_TRUE(StepUntil([&] {
            return root->chainState() != Qor::Common::PersistantGameObject::ChainState::Running &&
                   !AssetBundles::AssetBundleManager::IsBusy() && !Vor_AssetLoader::CachingRoutine().IsRunning();
        }));
        ASSERT_TRUE(Vor_AssetLoader::IsInitialized());
    }

    /// Loads the real "TitleScreen" in single mode, as the start-up chain does; its main menu.
    MainMenuController* LoadTitle() {
        const std::string file = "TitleScreen.scene.json";
        auto text = engine::files::ReadText(cutscene_test::kSource / "resources" / file);
        auto parsed = engine::assets::SceneFile::FromText(text.value_or(""), file);
        EXPECT_TRUE(parsed.ok()) << file;
        if (!parsed) return nullptr;
        engine::SceneManager::RegisterScene(Vor_Globals::SCENE_NAME_TITLESCREEN,
                                            engine::assets::MakeSceneBuilder(std::move(parsed).value()));
        auto scene = engine::SceneManager::LoadScene(Vor_Globals::SCENE_NAME_TITLESCREEN);
        EXPECT_TRUE(scene) << (scene ? "" : scene.error().message);
        menu = engine::FindObjectOfType<MainMenuController>(true);
        transitions = engine::FindObjectOfType<TransitionController>(true);
        options = engine::FindObjectOfType<MenuOptions>(true);
        return menu;
    }

    /// Steps frames of the fixed clock for `seconds`.
    void Run(double seconds) { host.headless().StepSeconds(seconds); }
    /// Steps frames until `done` holds; the game time then, or -1 after `limit` seconds.
    double TimeWhen(const std::function<bool()>& done, double limit = 60.0) {
        const double end = engine::Time::time() + limit;
        while (!done()) {
            if (engine::Time::time() > end) return -1.0;
            host.Step(1);
        }
        return engine::Time::time();
    }
    /// The loading screen of a new game whose scenario bundle is no longer cached: runs frames
    /// until it shows the loading error.
    void ShowLoadingErrorOfAMissingBundle() {
        AssetBundles::AssetBundleManager::Reset();
        std::filesystem::remove_all(host.headless().dataDir() / "AssetBundleCache");
        transitions->TransitionToLoadingScreen();
        ASSERT_TRUE(StepUntil([this] { return transitions->loadingErrorShown(); }));
    }
    /// Preferences of a player who has seen the intro's panels before.
    static void SeenEveryPanel() {
        QorPlayerPrefs::SetBool(MainMenuController::kPrefFirstStartup, false);
        QorPlayerPrefs::SetBool(MainMenuController::kPrefVelmoraNetIntroReminder, false);
        QorPlayerPrefs::SetString(MainMenuController::kPrefLastKnownVersion, Qor::Common::Version::AppVersion());
    }
    /// Loads the title and runs its intro to the end, the panels already seen.
    void ReachMainMenu() {
        SeenEveryPanel();
        ASSERT_NE(LoadTitle(), nullptr);
        ASSERT_GT(TimeWhen([this] { return menu->IntroDone(); }), 0.0);
    }
    static bool Active(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string Panel(const char* name) { return std::string("Menu Root/UI Root/Title View/Main Menu/") + name; }
    /// "Play" calls of the null audio backend for clips whose name holds `part`.
    int Plays(const std::string& part) {
        int n = 0;
        for (const auto& c : host.audio().calls()) n += c.op == "Play" && c.clip.find(part) != std::string::npos;
        return n;
    }

    engine::testing::TempDir server;
    engine::GameObject* appRoot = nullptr;
    Vor_LevelLoader* loader = nullptr;
    MainMenuController* menu = nullptr;
    TransitionController* transitions = nullptr;
    MenuOptions* options = nullptr;
};

}  // namespace title_test
