// End to end in the headless world, on the sample content packed into a bundle server folder:
// a new game's preload with the real "Cutscene" scene, the prologue ended by two taps, three phase
// ends with their autosaves, and the quit back to the title screen alone; the end of a game with
// its ending.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundles/ContentPacker.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "session/GameController.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"
#include "session/Vor/Vor_LevelLoader.h"
#include "session/Vor/Vor_ScenarioController.h"
#include "tests/session/Vor/Cutscene/CutsceneWorld.h"

using AssetBundles::AssetBundleManager;

namespace cutscene_test {
namespace {

// Fixture for whole games: it packs the sample content, caches the scenario bundle, registers the
// real cutscene and title scenes and puts the level loader on a persistent root. Tests then start
// a road, step the world until it ends, and check the scenes, the save and the log.
class ScenarioRoadsTest : public CutsceneWorld {
protected:
    ScenarioRoadsTest() {
        // The version names the folder that the pack is written to, so it must match the last part
        // of the source address set below.
        engine::bundles::PackOptions options{.contentDir = kSource / "content", .outDir = server.path() / "AssetBundles", .version = "0.1.0"};
        EXPECT_TRUE(engine::bundles::PackContent(options).ok());
        AssetBundleManager::SetSourceAssetBundleURL("file://" + (server.path() / "AssetBundles/0.1.0/").generic_string());
        // Both conditions are needed before a bundle can be asked for: the manifest request itself
        // and the loading of the offline manifest have to be finished.
        auto manifest = AssetBundleManager::Initialize();
        EXPECT_TRUE(StepUntil([&] { return manifest->isDone() && !AssetBundleManager::IsLoadingOfflineAssetbundleManifest(); }));
        std::string error;
        EXPECT_TRUE(AssetBundleManager::LoadAssetBundle(Vor_LevelLoader::kScenarioBundle, false, error)) << error;
        EXPECT_TRUE(StepUntil([] { return !AssetBundleManager::IsLoadingAssetBundle(); }));
        // The bundle was loaded only to get it into the cache; it is released here so that the
        // preload opens it by itself.
        AssetBundleManager::UnloadAssetBundle(Vor_LevelLoader::kScenarioBundle);

        // The real built-in scenes, whatever an earlier test of this program registered under their names.
        for (const char* scene : {Vor_Globals::SCENE_NAME_CUTSCENE, Vor_Globals::SCENE_NAME_TITLESCREEN}) {
            const std::string file = std::string(scene) + ".scene.json";
            auto text = engine::files::ReadText(kSource / "resources" / file);
            // A file that cannot be read is turned into an error carrying its name, so reading and
            // parsing failures meet in the one check below.
            auto parsed = text ? engine::assets::SceneFile::FromText(text.value(), file)
                               : engine::Result<std::shared_ptr<engine::assets::SceneFile>>(engine::MakeError(file));
            EXPECT_TRUE(parsed.ok()) << file;
            if (parsed) engine::SceneManager::RegisterScene(scene, engine::assets::MakeSceneBuilder(std::move(parsed).value()));
        }
        VorDBManager::Initialize(engine::assets::Resources::Load<VorDatabase>("Database/VorDatabase"));
        // The machines' globals and the database are in place before a scenario scene is loaded,
        // since its controllers and machines start with that scene.
        Vor_Globals::DeclareMachineGlobals();
        engine::GameObject* root = engine::GameObject::Create("AppRoot");
        engine::DontDestroyOnLoad(root);
        loader = root->AddComponent<Vor_LevelLoader>();
        root->AddComponent<UserCollectionManager>();  // the owned collection, as on the app root
        Qor::Common::GameSerializer::InitializePaths();
    }
    // The database is held statically and would otherwise stay set for the next test in the same
    // program.
    ~ScenarioRoadsTest() override { VorDBManager::Reset(); }

    // Valid only while a scenario scene is loaded, as the controller instance is used without a
    // null check.
    static std::string StoryState() {
        return Vor_ScenarioController::Instance()->StoryFsm()->machine().activeStateName();
    }
    // Leaves out the persistent scene, which holds the loader's root and stays loaded throughout.
    // The names come in loading order.
    static std::vector<std::string> GameScenes() {
        std::vector<std::string> names;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            if (scene != engine::SceneManager::PersistentScene()) names.push_back(scene->name());
        return names;
    }

    // Goes through all entries the log holds, so an error from any earlier step of the test
    // counts, even if the step's own checks passed. Warnings are let through.
    void ExpectNoErrors() {
        for (const auto& entry : host.headless().log().entries())
            EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
    }

    engine::testing::TempDir server;
    Vor_LevelLoader* loader = nullptr;
};

TEST_F(ScenarioRoadsTest, ANewGamePlaysThePrologueThenPhasesSaveAndTheQuitLeavesTheTitleAlone) {
    ChooseNewGame();
    loader->StartCoroutine(loader->CoroutinePreloadGame("Greyhallow_v1", true, Cutscene::GHO_Prologue));
    ASSERT_TRUE(StepUntil([this] { return !loader->IsRoadRunning(); }));
    ASSERT_NE(engine::SceneManager::GetSceneByName("Greyhallow_v1"), nullptr);
    ASSERT_NE(engine::SceneManager::GetSceneByName(Vor_Globals::SCENE_NAME_CUTSCENE), nullptr);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Setup);

    // The prologue: the story waits until the second tap has left the cutscene.
    Vor_LevelLoader::BeginGame(true, Cutscene::GHO_Prologue);
    // The taps mean something only once the cutscene exists and has its item, so the test waits
    // for both.
    ASSERT_TRUE(StepUntil([] { return Vor_CutsceneController::Instance() && Vor_CutsceneController::Instance()->Item(); }));
    Wait(0.6);
    Tap();
    Wait(0.6);
    Tap();
    // Checked straight after the second tap with no step between, while the loader's road is still
    // running. The story may begin only when that road is over.
    EXPECT_EQ(StoryState(), "Waiting");
    ASSERT_TRUE(StepUntil([this] { return !loader->IsRoadRunning(); }));
    host.headless().StepSeconds(0.5);
    EXPECT_EQ(StoryState(), "Greeting") << "begun: Wren's greeting waits for its tap";
    EXPECT_EQ(engine::SceneManager::GetSceneByName(Vor_Globals::SCENE_NAME_CUTSCENE), nullptr);

    // The phases go from Setup to Investigator, to Mythos and back to Investigator, which is why
    // the round then reads 2.
    for (int i = 0; i < 3; ++i) GameController::EndCurrentPhase(true);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    EXPECT_EQ(GameData::Round(), 2);
    // Read back from the file and not from memory: a stored round of 2 shows that the autosave was
    // written after the round had changed.
    auto saved = GameData::ReadGameDataFromDisk(GameData::GameDataPath());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value()->Round, 2);

    // The quit is asked of the game controller here, but it runs as a road of the level loader, so
    // the same wait applies.
    GameController::QuitToTitlescreen(false);
    ASSERT_TRUE(StepUntil([this] { return !loader->IsRoadRunning(); }));
    EXPECT_EQ(GameScenes(), std::vector<std::string>{Vor_Globals::SCENE_NAME_TITLESCREEN});
    EXPECT_EQ(GameController::Instance(), nullptr);
    ExpectNoErrors();
}

TEST_F(ScenarioRoadsTest, TheEndOfAGamePlaysItsEndingDeletesTheSaveAndReturnsToTheTitle) {
    ChooseNewGame();
    loader->StartCoroutine(loader->CoroutinePreloadGame("Greyhallow_v1", false, Cutscene::GHO_Prologue));
    ASSERT_TRUE(StepUntil([this] { return !loader->IsRoadRunning(); }));
    Vor_LevelLoader::BeginGame(false, Cutscene::GHO_Prologue);
    host.headless().StepSeconds(0.5);
    // One phase end writes the save. Checking that it exists makes its absence after the end of
    // the game mean that it was deleted.
    GameController::EndCurrentPhase(true);
    ASSERT_TRUE(std::filesystem::exists(GameData::GameDataPath()));

    GameController::EndGame(true, Cutscene::GHO_GoodEnding);
    // No step lies between the call and these checks: the game is over and its save gone at once,
    // before the ending has played.
    EXPECT_TRUE(GameController::IsGameOver());
    EXPECT_FALSE(std::filesystem::exists(GameData::GameDataPath()));
    // The preload was made without the cutscene scene, so the end of the game has to bring it in
    // by itself before there is an item to tap.
    ASSERT_TRUE(StepUntil([] { return Vor_CutsceneController::Instance() && Vor_CutsceneController::Instance()->Item(); }));
    Wait(0.6);
    Tap();
    Wait(0.6);
    Tap();
    // Nothing more is called after the second tap; the way back to the title screen is part of the
    // road that the end of the game started.
    ASSERT_TRUE(StepUntil([this] { return !loader->IsRoadRunning(); }));
    EXPECT_EQ(GameScenes(), std::vector<std::string>{Vor_Globals::SCENE_NAME_TITLESCREEN});
    ExpectNoErrors();
}

}  // namespace
}  // namespace cutscene_test
