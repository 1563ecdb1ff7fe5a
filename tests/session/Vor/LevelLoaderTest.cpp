// The level loader's roads on a packed "scenarios" bundle: the variant's scenes (and only its
// own), a missing bundle or variant shown as a loading error, a continued game started at once,
// a second road refused while one runs, and the quit back to the title screen alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "frontend/TitleScreen/TransitionController.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/GameController.h"
#include "session/Vor/Vor_Globals.h"
#include "session/Vor/Vor_LevelLoader.h"
#include "tests/framework/AssetBundleManager/ManagerFixture.h"

using AssetBundles::AssetBundleManager;

namespace vortest {
namespace {

// Fixture that packs a small "scenarios" bundle into a temporary server folder and sets up a level
// loader. Tests choose whether to cache the bundle first, then run a preload and look at the
// loaded scenes, the loading error and the log.
class LevelLoaderTest : public ManagerFixture {
protected:
    LevelLoaderTest() {
        // Hall_v1 and Hall_v1.Cellar belong to the variant Hall_v1. Hall_v10 begins with the same
        // letters but goes on with a digit instead of a dot, so a plain prefix match would wrongly
        // take it in.
        WriteContent(tmp.path() / "content",
                     {{"scenarios/Hall_v1.scene.json", R"({"objects": [{"name": "Hall"}]})"},
                      {"scenarios/Hall_v1.Cellar.scene.json", R"({"objects": [{"name": "Cellar"}]})"},
                      {"scenarios/Hall_v10.scene.json", R"({"objects": [{"name": "OtherHall"}]})"}});
        Pack(tmp.path() / "content", tmp.path() / "server", "0.1.0");
        // The builders of these two scenes add no objects; the tests only ask whether a scene of
        // that name is loaded.
        engine::SceneManager::RegisterScene("TitleScreen", [](engine::Scene&) -> engine::Result<void> { return {}; });
        engine::SceneManager::RegisterScene(Vor_Globals::SCENE_NAME_CUTSCENE, [](engine::Scene&) -> engine::Result<void> { return {}; });
        engine::GameObject* root = engine::GameObject::Create("AppRoot");
        // The loader's object must outlive the scenes that its own roads unload, and the last test
        // checks that it is still the instance after a quit.
        engine::DontDestroyOnLoad(root);
        loader = root->AddComponent<Vor_LevelLoader>();
        transition = engine::GameObject::Create("Loading")->AddComponent<TransitionController>();
    }

    /// Puts the "scenarios" bundle into the cache.
    void CacheScenarios() {
        // The connection comes first, then the load. Unloading afterwards drops the bundle from
        // use but leaves it in the cache, which the last check confirms.
        Connect(server.base() + "0.1.0/");
        std::string error;
        ASSERT_TRUE(AssetBundleManager::LoadAssetBundle("scenarios", false, error)) << error;
        ASSERT_TRUE(Step([] { return !AssetBundleManager::IsLoadingAssetBundle(); }));
        AssetBundleManager::UnloadAssetBundle("scenarios");
        ASSERT_TRUE(AssetBundleManager::IsAssetBundleCached("scenarios"));
    }
    void Preload(const std::string& variant, bool showCutscene) {
        // Steps the world until the road is over. This serves failing preloads too, since they
        // also end their road. The helper returns void because ASSERT_TRUE can only be used in
        // such a function.
        loader->StartCoroutine(loader->CoroutinePreloadGame(variant, showCutscene, Cutscene::GHO_Prologue));
        ASSERT_TRUE(Step([this] { return !loader->IsRoadRunning(); }));
    }
    // Sorted, so that a comparison does not depend on the order of loading. The persistent scene
    // is in the list as well, and callers must take it out.
    static std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) names.push_back(scene->name());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool Loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name) != nullptr; }

    BundleServer server{tmp.path() / "server"};
    Vor_LevelLoader* loader = nullptr;
    TransitionController* transition = nullptr;
};

TEST_F(LevelLoaderTest, APreloadAddsTheVariantsScenesAndNotALongerNamesakes) {
    CacheScenarios();
    Preload("Hall_v1", true);
    EXPECT_TRUE(Loaded("Hall_v1"));
    EXPECT_TRUE(Loaded("Hall_v1.Cellar"));
    EXPECT_TRUE(Loaded(Vor_Globals::SCENE_NAME_CUTSCENE));
    EXPECT_FALSE(Loaded("Hall_v10"));
    EXPECT_FALSE(transition->loadingErrorShown());
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

TEST_F(LevelLoaderTest, AMissingBundleOrVariantShowsTheLoadingError) {
    // The constructor has only packed the bundle on the server side; without CacheScenarios the
    // preload finds nothing to open.
    Preload("Hall_v1", false);  // nothing cached
    EXPECT_TRUE(transition->loadingErrorShown());
    EXPECT_FALSE(Loaded("Hall_v1"));

    // The first controller already shows its error. Another one takes its place, so that the check
    // below can only be met by the second preload.
    transition = engine::GameObject::Create("Loading again")->AddComponent<TransitionController>();
    engine::DestroyImmediate(engine::GameObject::Find("Loading"));
    CacheScenarios();
    Preload("Attic_v1", false);
    EXPECT_TRUE(transition->loadingErrorShown());
    EXPECT_TRUE(world.log().Has(engine::LogType::Error,
                                "Level loader: no scene of the \"scenarios\" bundle belongs to the variant Attic_v1."));
}

TEST_F(LevelLoaderTest, AContinuedGameStartsAtOnceAndTheQuitLeavesTheTitleScreenAlone) {
    CacheScenarios();
    Preload("Hall_v1", false);
    // The preload was asked for no cutscene, so that scene must not have been added.
    EXPECT_FALSE(Loaded(Vor_Globals::SCENE_NAME_CUTSCENE));
    // The Hall scenes contain only bare objects, so the game controller is made by hand, and one
    // step lets it start before the game begins.
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    world.Step();

    Vor_LevelLoader::BeginGame(false, Cutscene::GHO_Prologue);
    // The start routine waits two short pauses, then opens the new game's message log.
    ASSERT_TRUE(Step([] { return Qor::Common::MasterMessageCache::IsLogStreamOpen(); }));

    Vor_LevelLoader::QuitToTitlescreen();
    // Called again before any step, so the first quit cannot have finished. The second is turned
    // away with a warning and not queued.
    Vor_LevelLoader::QuitToTitlescreen();  // refused: the first is running
    EXPECT_TRUE(world.log().Has(engine::LogType::Warning, "Level loader: quit to the title screen refused, another road is running."));
    ASSERT_TRUE(Step([this] { return !loader->IsRoadRunning(); }));
    EXPECT_FALSE(Qor::Common::MasterMessageCache::IsLogStreamOpen());
    std::vector<std::string> scenes = SceneNames();
    // The persistent scene stays loaded because it holds the loader's root, so it is taken out
    // before the comparison.
    std::erase(scenes, engine::SceneManager::PersistentScene()->name());
    EXPECT_EQ(scenes, std::vector<std::string>{"TitleScreen"});
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_TRUE(loader != nullptr && Vor_LevelLoader::Instance() == loader);
}

}  // namespace
}  // namespace vortest
