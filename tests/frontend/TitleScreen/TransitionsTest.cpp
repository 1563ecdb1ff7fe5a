// The transitions and the loading screen on the sample bundles: the new-game road (scenario texts
// in English, then in the language when the scenario has it, the preload, the old save cleared,
// loading complete), the saved-game road (the game begins beneath the screen; Begin only fades),
// a loading error that keeps the old save and leaves Begin dead, a Continue without a readable
// session, and the picture and quote drawn from the seeded generator.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Random.h"
#include "engine/ui/UIEventTrigger.h"
#include "session/GameController.h"
#include "session/Vor/GameData.h"
#include "tests/frontend/TitleScreen/TitleWorld.h"

namespace title_test {
namespace {

using Qor::Common::GameSerializer;
using Qor::Common::PersistantGameObject;
using Qor::Vor::ErrorCode;

class Transitions : public TitleWorld {
protected:
    void SetUp() override { ServeSampleBundles(); }

    static void WriteOldSave() {
        for (const std::string& path : {GameSerializer::kFilePath(), GameData::GameDataPath()}) {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path) << "an old game";
        }
    }
    /// The scenario's text files merged so far, in order.
    static std::vector<std::string> ScenarioTexts() {
        std::vector<std::string> out;
        for (const std::string& f : PersistantGameObject::Instance()->LoadedLocalizationFiles())
            if (f.starts_with("SCENARIO_GREYHALLOW_")) out.push_back(f);
        return out;
    }
    bool WaitLoaded() { return StepUntil([this] { return transitions->loadingCompleted(); }); }
    engine::ui::UISprite* BeginSprite() { return transitions->TweenBeginScenario->GetComponent<engine::ui::UISprite>(); }
};

TEST_F(Transitions, ANewGameLoadsTheScenarioTextsOfItsLanguagePreloadsThenClearsTheOldSave) {
    struct Case {
        const char* language;
        std::vector<std::string> texts;
    };
    const Case cases[] = {{"en", {"SCENARIO_GREYHALLOW_en"}},
                          {"de", {"SCENARIO_GREYHALLOW_en"}},  // no German texts: English only
                          {"fr", {"SCENARIO_GREYHALLOW_en", "SCENARIO_GREYHALLOW_fr"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QorPlayerPrefs::SetString(MenuOptions::kPrefLanguage, c.language);
        WriteOldSave();
        ASSERT_NE(LoadTitle(), nullptr);
        ChooseNewGame();
        transitions->TransitionToLoadingScreen();
        EXPECT_FALSE(transitions->loadingCompleted());
        // The preload comes before the old save goes.
        bool savedAtPreload = false;
        ASSERT_TRUE(StepUntil([&] {
            if (!engine::SceneManager::GetSceneByName("Greyhallow_v1")) return false;
            savedAtPreload = GameData::HasSaveData();
            return true;
        }));
        EXPECT_TRUE(savedAtPreload);
        ASSERT_TRUE(WaitLoaded());
        EXPECT_FALSE(GameData::HasSaveData());
        EXPECT_NE(engine::SceneManager::GetSceneByName("Cutscene"), nullptr) << "a new game has its prologue";
        EXPECT_EQ(ScenarioTexts(), c.texts);
        EXPECT_EQ(BeginSprite()->spriteName(), "Button");
        EXPECT_EQ(transitions->LabelLoading->text(), engine::ui::Localization::Get("UI_BEGIN_SCENARIO"));
        EXPECT_FALSE(transitions->LoadingEllipsis->activeSelf());
        EXPECT_FALSE(host.log().Contains("Game started")) << "the game waits for Begin";
        // Back to a fresh title for the next case.
        for (const char* scene : {"Greyhallow_v1", "Cutscene"})
            if (engine::Scene* s = engine::SceneManager::GetSceneByName(scene)) engine::SceneManager::UnloadScene(s);
        host.Step(2);
    }
}

TEST_F(Transitions, ASavedGameBeginsBeneathTheLoadingScreenAndBeginOnlyFadesIt) {
    // A save made by the game itself (the sample scene's serializer): a new game begun and one
    // phase ended.
    ChooseNewGame();
    loader->StartCoroutine(loader->CoroutinePreloadGame("Greyhallow_v1", false, Cutscene::GHO_Prologue));
    ASSERT_TRUE(StepUntil([this] { return !loader->IsRoadRunning(); }));
    Vor_LevelLoader::BeginGame(false, Cutscene::GHO_Prologue);
    Run(0.5);
    GameController::EndCurrentPhase(true);
    ASSERT_TRUE(StepUntil([] { return GameData::HasSaveData() && !GameSerializer::IsWriting(); }));
    // The end-to-end Continue runs on these files (see tests/app/TitleEndToEndTest.cpp).
    if (const char* out = std::getenv("VOR_WRITE_SAVE_FIXTURE"))
        std::filesystem::copy(std::filesystem::path(GameSerializer::kFilePath()).parent_path(), out,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_NE(LoadTitle(), nullptr);  // single mode: the game is gone
    host.Step(2);
    ASSERT_EQ(GameController::Instance(), nullptr);

    ASSERT_EQ(transitions->TransitionToSavedGameScreen(), ErrorCode::NO_ERROR);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_TRUE(StepUntil([this] { return host.log().Contains("Game started: continuing the saved game"); }));
    EXPECT_TRUE(Active("Menu Root/UI Root/Loading Screen"));
    EXPECT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Cutscene"), nullptr) << "no prologue for a saved game";
    EXPECT_TRUE(GameData::HasSaveData()) << "the save it continues stays";
    EXPECT_TRUE(Active("Menu Root/UI Root/Title View")) << "the title stays beneath the loading screen";

    // Begin: the title view goes, the screen fades, no black mask; then the menu root goes.
    transitions->LoadGameScene();
    EXPECT_FALSE(Active("Menu Root/UI Root/Title View"));
    EXPECT_FALSE(Active("Menu Root/UI Root/Black Mask"));
    Run(1.0);
    EXPECT_FALSE(Active("Menu Root/UI Root/Black Mask"));
    EXPECT_NE(engine::GameObject::Find("Menu Root"), nullptr);
    Run(2.0);
    EXPECT_EQ(engine::GameObject::Find("Menu Root"), nullptr);
    EXPECT_NE(GameController::Instance(), nullptr);
}

TEST_F(Transitions, AfterALoadingErrorBeginIsDeadAndTheOldSaveStays) {
    WriteOldSave();
    ASSERT_NE(LoadTitle(), nullptr);
    ChooseNewGame();
    ShowLoadingErrorOfAMissingBundle();
    Run(3.0);
    EXPECT_FALSE(transitions->loadingCompleted());
    EXPECT_TRUE(GameData::HasSaveData());
    EXPECT_TRUE(Active("Menu Root/UI Root/Loading Screen/Error"));
    EXPECT_FALSE(Active("Menu Root/UI Root/Loading Screen/Loading"));
    EXPECT_FALSE(Active("Menu Root/UI Root/Loading Screen/Quote"));
    EXPECT_EQ(engine::GameObject::Find("Menu Root/UI Root/Loading Screen/Begin"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Menu Root/UI Root/Loading Screen/Ellipsis"), nullptr);
    // A tap does nothing: no handler is left, and Begin itself refuses.
    transitions->QuoteTransition->GetComponent<engine::ui::UIEventTrigger>()->onClick.Invoke();
    transitions->LoadGameScene();
    Run(3.0);
    EXPECT_NE(engine::GameObject::Find("Menu Root"), nullptr);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

TEST_F(Transitions, AContinueWithoutAReadableSessionChangesNothing) {
    ASSERT_NE(LoadTitle(), nullptr);
    WriteOldSave();  // unreadable
    EXPECT_EQ(transitions->TransitionToSavedGameScreen(), ErrorCode::LOAD_ERROR);
    Run(1.0);
    EXPECT_FALSE(GameData::IsInitialized());
    EXPECT_FALSE(Active("Menu Root/UI Root/Loading Screen"));
    EXPECT_TRUE(Active("Menu Root/UI Root/Title View"));
}

TEST_F(Transitions, ThePictureAndTheQuoteAreDrawnFromTheSeededGeneratorWithOneIndex) {
    ASSERT_NE(LoadTitle(), nullptr);
    ChooseNewGame();
    std::set<int> pictures;
    // Shows the loading screen from `seed`: (picture, quote index). The quote is drawn a frame
    // later, after whatever else the frame drew.
    auto show = [this](std::uint32_t seed) {
        engine::Random::InitState(seed);
        transitions->StartCoroutine(transitions->CoroutineQuoteTransition(transitions->SetupView));
        host.Step(2);
        transitions->StopAllCoroutines();
        return std::pair(transitions->pictureNumber(), transitions->quoteIndex());
    };
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        engine::Random::InitState(seed);
        const int expectedPicture = engine::Random::Range(1, 4);
        const auto first = show(seed);
        EXPECT_EQ(first.first, expectedPicture) << "the picture is the generator's first draw";
        const std::string i = std::to_string(first.second);
        EXPECT_EQ(transitions->LabelQuote->text(), engine::ui::Localization::Get("LOADING_QUOTE_" + i));
        EXPECT_EQ(transitions->LabelAuthor->text(), engine::ui::Localization::Get("AUTHOR_QUOTE_" + i));
        EXPECT_NE(transitions->TextureBackground->mainTexture(), nullptr);
        pictures.insert(first.first);
    }
    EXPECT_EQ(pictures.size(), 3u) << "each of the three pictures comes up";
}

}  // namespace
}  // namespace title_test
