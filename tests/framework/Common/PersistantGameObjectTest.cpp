// The persistent app root and its start-up chain, in process on the real "Start" scene and the
// sample content: every step in order, the preferences it fixes at creation, the language
// fallback, a start from another scene, offline starts with and without content, texts merged
// once a run, a second root, and the text-size hand-over.

#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nrbf/Formatter.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/Common/DownloadIndicator.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"
#include "session/Vor/GameView/Vor_UIController.h"
#include "tests/framework/Common/StartupChainFixture.h"

using AssetBundles::AssetBundleManager;
using engine::PlayerPrefs;
using engine::ui::Localization;
using Qor::Common::GameSerializer;

namespace vortest {
namespace {

class PersistantGameObjectTest : public StartupChainFixture {};

// Compares the whole list of step lines, so a step that is missing, repeated or out of order fails
// the test. The language is stored before the run because the root settles its preferences as it
// is created.
TEST_F(PersistantGameObjectTest, AFirstStartRunsEveryStepInOrderAndLoadsTheTitle) {
    PlayerPrefs::SetString("PREF_LANGUAGE", "fr");
    Root* root = Run();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->chainState(), Root::ChainState::TitleLoaded);
    EXPECT_EQ(ActiveScene(), "TitleScreen");
    // The chain counts as finished while the bundles of the language are still caching in the
    // background, so the checks on cached bundles below need this wait.
    Settle();

    // With "fr" chosen, the English texts are merged first and the French ones after them. The
    // same order is expected in the list of loaded files.
    const std::vector<std::string> expected = {
        "Start-up: connecting to the bundle server for version 0.1.0",
        "Start-up: manifest of version 0.1.0 with 10 bundles",
        "Start-up: caching the text bundles",
        "Texts merged: Localization_en",
        "Texts merged: Localization_fr",
        "Start-up: caching the scenario bundles",
        "Start-up: content database handed over",
        "Start-up: language support read for 1 scenario of 1",
        "Start-up: save data upgraded",
        "Start-up: logo cached; caching 2 bundles of the language \"fr\" in the background",
        "Start-up: interface language French",
        "Start-up: loading \"TitleScreen\"",
        "Start-up: \"TitleScreen\" loaded",
    };
    EXPECT_EQ(StepLines(), expected);
    EXPECT_EQ(root->LoadedLocalizationFiles(), (std::vector<std::string>{"Localization_en", "Localization_fr"}));
    EXPECT_EQ(Localization::language(), "French");
    EXPECT_EQ(Localization::Get("UI_TITLE"), "Application compagnon");
    ASSERT_TRUE(VorDBManager::DB());
    EXPECT_TRUE(VorDBManager::DB()->GetScenario(1)->TextLanguagesSupported().French);
    EXPECT_FALSE(VorDBManager::DB()->GetScenario(1)->TextLanguagesSupported().German);
    for (const char* bundle : {"scenarios", "localization/main", "localization/languages", "localization/placeholder", "localization/greyhallow",
                               "textures/logoquv20/en", "textures/logoquv20/fr"})
        EXPECT_TRUE(AssetBundleManager::IsAssetBundleCached(bundle)) << bundle;
    EXPECT_TRUE(std::filesystem::exists(engine::Application::persistentDataPath() / "Linux.bytes"));
    EXPECT_EQ(host.log().Count(engine::LogType::Error), 0u);
}

// The preferences are settled inside AddComponent: no frame is stepped between adding the root and
// reading them back.
TEST_F(PersistantGameObjectTest, CreationFixesTheLanguageAndTextSizePreferences) {
    struct Case {
        const char* storedLanguage;  ///< null: none stored
        const char* language;
        const char* storedFont;
        const char* font;
        bool logsDefault;
    };
    // A missing language and the three-letter "deu" both become "en", and "en-GB" is cut to "en".
    // An empty text size counts as none stored: the default is written and logged, while a stored
    // default is kept without a log line.
    const Case cases[] = {
        {nullptr, "en", nullptr, "UI_DEFAULT_TEXTSIZE", true},
        {"fr", "fr", "UI_LARGE_TEXTSIZE", "UI_LARGE_TEXTSIZE", false},
        {"en-GB", "en", "", "UI_DEFAULT_TEXTSIZE", true},
        {"deu", "en", "UI_DEFAULT_TEXTSIZE", "UI_DEFAULT_TEXTSIZE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLanguage ? c.storedLanguage : "(none)");
        // Each case starts from empty preferences and an empty log. Otherwise the line logged by
        // the first case would still be found in the second, which expects none.
        PlayerPrefs::DeleteAll();
        if (c.storedLanguage) PlayerPrefs::SetString("PREF_LANGUAGE", c.storedLanguage);
        if (c.storedFont) PlayerPrefs::SetString("PREF_FONT", c.storedFont);
        host.log().Clear();
        engine::GameObject* go = engine::GameObject::Create("AppRoot");
        go->AddComponent<Root>();
        EXPECT_EQ(PlayerPrefs::GetString("PREF_LANGUAGE"), c.language);
        EXPECT_EQ(PlayerPrefs::GetString("PREF_FONT"), c.font);
        EXPECT_EQ(host.log().Has(engine::LogType::Log, "Setting pref to default size"), c.logsDefault);
        EXPECT_EQ(Root::Instance(), go->GetComponent<Root>());
        // The root must be gone at once, not at the end of a frame: the next case creates another,
        // and a root that meets a living one is removed as a second.
        engine::DestroyImmediate(go);
        EXPECT_EQ(Root::Instance(), nullptr);
    }
}

// The code "xx" gets through creation unchanged, since the warning still names it, unlike "deu",
// which is replaced there. The fallback comes later, when the interface language is chosen, and
// only the English text file is recorded as loaded.
TEST_F(PersistantGameObjectTest, ALanguageCodeWithoutALanguageFallsBackToEnglish) {
    PlayerPrefs::SetString("PREF_LANGUAGE", "xx");
    Root* root = Run();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->chainState(), Root::ChainState::TitleLoaded);
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(Localization::Get("UI_TITLE"), "Companion App");
    EXPECT_TRUE(host.log().Contains("no interface language for the code \"xx\"; English is used"));
    EXPECT_EQ(root->LoadedLocalizationFiles(), std::vector<std::string>{"Localization_en"});
}

TEST_F(PersistantGameObjectTest, StartedFromAnotherSceneTheChainRunsButLoadsNoScene) {
    // This scene holds just the root and the asset loader. The root is given no database
    // reference, which is why the chain later reports that it has no content database.
    engine::SceneManager::RegisterScene("Workbench", [](engine::Scene&) -> engine::Result<void> {
        engine::GameObject* go = engine::GameObject::Create("AppRoot");
        go->AddComponent<Root>();
        go->AddComponent<Vor_AssetLoader>();
        return {};
    });
    Root* root = Run("Workbench");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->chainState(), Root::ChainState::NoSceneLoaded);
    EXPECT_EQ(ActiveScene(), "Workbench");
    // A root without a database reference hands nothing over.
    EXPECT_FALSE(VorDBManager::IsInitialized());
    EXPECT_TRUE(host.log().Contains("Start-up: no content database"));
    EXPECT_TRUE(host.log().Contains("Start-up: started from the scene \"Workbench\"; no scene is loaded"));
}

TEST_F(PersistantGameObjectTest, OfflineWithoutContentTheNoticeShowsAndTheChainStops) {
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    // The server address points into a folder that is never created, so the manifest cannot be
    // fetched. Nothing has been cached by an earlier run either, which separates this case from
    // the next test.
    UseServer("file://" + (tmp.path() / "no-server/AssetBundles").generic_string() + "/");
    Root* root = Run();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->chainState(), Root::ChainState::HaltedNeedInternet);
    // The chain has already halted. The extra 120 frames show that it stays so and that no title
    // scene is loaded afterwards.
    host.Step(120);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_FALSE(VorDBManager::IsInitialized());
    auto* indicator = engine::FindObjectOfType<Qor::Common::DownloadIndicator>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->downloadAborted());
    EXPECT_TRUE(indicator->LabelNoConnection->activeSelf());
    EXPECT_FALSE(indicator->LabelLoading->activeSelf());
    EXPECT_TRUE(host.log().Contains("the need-internet notice is shown and start-up stops"));
    EXPECT_FALSE(host.log().Contains("loading \"TitleScreen\""));
}

// The first run fills the cache and leaves the copy of the manifest, and the second has to live on
// them. Settle comes before the teardown so that background caching can finish.
TEST_F(PersistantGameObjectTest, OfflineWithTheCacheAndTheManifestCopyStartUpCompletes) {
    ASSERT_EQ(Run()->chainState(), Root::ChainState::TitleLoaded);
    Settle();
    // The next run, with the server gone and no network.
    host.headless().world().lifecycle().Teardown();
    // Statics outlive the world, so they are reset to imitate a new process. The files in the data
    // folder are left alone: only the server folder is deleted below, so whatever the second run
    // finds comes from the first.
    ResetStatics();
    host.log().Clear();
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    std::filesystem::remove_all(tmp.path() / "server");
    Root* root = Run();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->chainState(), Root::ChainState::TitleLoaded);
    EXPECT_TRUE(host.log().Contains("Start-up: manifest of version 0.1.0 with 10 bundles"));
    EXPECT_EQ(root->LoadedLocalizationFiles(), std::vector<std::string>{"Localization_en"});
    EXPECT_EQ(Localization::Get("UI_TITLE"), "Companion App");
}

TEST_F(PersistantGameObjectTest, TextsAreMergedOnceARunWhoeverAsks) {
    Root* root = Run();
    ASSERT_NE(root, nullptr);
    // The first request has to load a bundle and so may take several frames, hence the stepping.
    // The two repeats below must be done as soon as StartCoroutine returns.
    auto first = root->StartCoroutine(root->CoroutineLoadScenarioLocalization("SCENARIO_PLACEHOLDER", "en"));
    ASSERT_TRUE(StepUntil(host.headless(), [&] { return first.IsDone(); }));
    EXPECT_EQ(Localization::Get("SCENARIO_PLACEHOLDER_INTRO"), "It begins.");
    // Asked again: nothing is loaded, the routine ends inside the call.
    EXPECT_TRUE(root->StartCoroutine(root->CoroutineLoadScenarioLocalization("SCENARIO_PLACEHOLDER", "en")).IsDone());
    EXPECT_TRUE(root->StartCoroutine(root->CoroutineLoadMainLocalization("en")).IsDone());
    EXPECT_EQ(root->LoadedLocalizationFiles(),
              (std::vector<std::string>{"Localization_en", "SCENARIO_PLACEHOLDER_en"}));
    // A text that is not there is skipped and not recorded, so it is tried again later.
    auto missing = root->StartCoroutine(root->CoroutineLoadScenarioLocalization("SCENARIO_PLACEHOLDER", "de"));
    ASSERT_TRUE(StepUntil(host.headless(), [&] { return missing.IsDone(); }));
    // The count is still the two files from before, so the missing German text was not recorded.
    EXPECT_EQ(root->LoadedLocalizationFiles().size(), 2u);
    std::string error;
    // The routines do not leave the text bundle loaded once they have ended.
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("localization/placeholder", error), nullptr);
}

// The name is "localization/" and the lower-cased part after the last underscore:
// "QUV_Scenario_DarkHOUSE" gives "localization/darkhouse". A key without an underscore is used
// whole.
TEST_F(PersistantGameObjectTest, AScenarioTextBundleIsNamedByTheLastPartOfTheKey) {
    EXPECT_EQ(Root::ScenarioLocalizationBundleName("SCENARIO_PLACEHOLDER"), "localization/placeholder");
    EXPECT_EQ(Root::ScenarioLocalizationBundleName("QUV_Scenario_DarkHOUSE"), "localization/darkhouse");
    EXPECT_EQ(Root::ScenarioLocalizationBundleName("NoUnderscore"), "localization/nounderscore");
}

TEST_F(PersistantGameObjectTest, ASecondRootGoesWithItsObjectAndTheFirstStays) {
    Root* root = Run();
    ASSERT_NE(root, nullptr);
    engine::GameObject* second = engine::GameObject::Create("AppRoot (2)");
    second->AddComponent<Root>();
    // The reference turns false once the object is destroyed, so it can be tested after the frames
    // below, where the raw pointer could not.
    engine::Ref<engine::GameObject> secondRef(second);
    host.Step(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Root::Instance(), root);
    // Each matching line adds one. A total of 1 shows that the second root never began a chain of
    // its own before it went.
    int chains = 0;
    for (const auto& e : host.log().entries()) chains += e.message.starts_with("Start-up: connecting");
    EXPECT_EQ(chains, 1);
}

// The controller is found by the tag "UIRoot" and not by name: the object here is called "HUD".
// The first call, made before any such object exists, must pass without effect.
TEST_F(PersistantGameObjectTest, TheTextSizeGoesToTheControllerOnTheUIRoot) {
    engine::GameObject* go = engine::GameObject::Create("AppRoot");
    Root* root = go->AddComponent<Root>();
    root->ContollerSetTextSize("UI_LARGE_TEXTSIZE");  // no "UIRoot" object: nothing happens
    engine::GameObject* hud = engine::GameObject::Create("HUD");
    hud->setTag("UIRoot");
    auto* controller = hud->AddComponent<Vor_UIController>();
    auto* popup = engine::GameObject::Create("Popup", hud->transform())->AddComponent<Vor_MessagePopup>();
    auto* text = engine::GameObject::Create("Text", popup->transform())->AddComponent<engine::ui::UILabel>();
    // The popup and its label are wired by hand because no scene is loaded. The large text size
    // reaches the label as font size 28.
    popup->_textLabel = text;
    controller->MessagePopup = popup;
    root->ContollerSetTextSize("UI_LARGE_TEXTSIZE");
    EXPECT_EQ(text->fontSize(), 28);
}

TEST_F(PersistantGameObjectTest, AnOldSaveIsUpgradedAtStartUpAndAnUnreadableOneIsKept) {
    // The paths depend only on the data folder; no serializer exists during start-up.
    GameSerializer::InitializePaths();
    const std::filesystem::path save = GameSerializer::kFilePath();
    engine::nrbf::Formatter formatter;
    formatter.add<GameSerializer::SerializedGame>();
    GameSerializer::SerializedGame old;  // written before SaveGUID existed
    // An empty identity stands in for a save from before the field existed. The upgrade fills in
    // the default identity and also replaces the scenario name: "Hall" comes back as "Unknown
    // Scenario".
    old.SaveGUID.reset();
    old.ScenarioName = "Hall";
    auto bytes = formatter.write(old);
    ASSERT_TRUE(bytes.ok());
    ASSERT_TRUE(engine::files::WriteFileAtomic(save, std::string(bytes->begin(), bytes->end())).ok());

    ASSERT_EQ(Run()->chainState(), Root::ChainState::TitleLoaded);
    EXPECT_EQ(GameSerializer::GetSaveGUID().value(), std::string(GameSerializer::kDefaultSaveGUID));
    EXPECT_EQ(GameSerializer::GetSaveScenarioName().value(), "Unknown Scenario");

    // The next start meets a save it cannot read: logged with its path, kept, and start-up goes on.
    Settle();
    // The old world goes before the statics are reset and the log is cleared, so the second start
    // finds neither a living root nor lines from the first run.
    host.headless().world().lifecycle().Teardown();
    ResetStatics();
    host.log().Clear();
    // The explicit length is needed because the text starts with a zero byte: without it the
    // string would end there and an empty file would be written. The last check compares the same
    // three bytes to show the file was left alone.
    ASSERT_TRUE(engine::files::WriteFileAtomic(save, std::string("\0\1\0", 3)).ok());
    ASSERT_EQ(Run()->chainState(), Root::ChainState::TitleLoaded);
    EXPECT_TRUE(host.log().Contains("Unable to read the save file " + save.string()));
    EXPECT_EQ(engine::files::ReadText(save).value(), std::string("\0\1\0", 3));
}

TEST_F(PersistantGameObjectTest, ABundleThatNeverArrivesHoldsEachWaitForItsLimitOnly) {
    // The first text bundle never answers: the manager stays busy for the rest of the run, so the
    // text, scenario and language-support waits each run out, on the fake clock.
    BundleServer server(tmp.path() / "server");
    server.SetFault("localization/languages", Fault::NeverAnswers);
    UseServer(server.base());
    // Holds the time at which each start-up line was first logged; emplace keeps the first entry
    // if a line repeats.
    std::map<std::string, double> at;
    const auto listener = engine::Log::AddListener([&at](const engine::LogEntry& e) {
        if (e.message.starts_with("Start-up: ")) at.emplace(e.message, engine::Time::realtimeSinceStartup());
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Start").ok());
    // A reference and not a raw pointer, because the loops below run many frames and must notice
    // if the root is destroyed meanwhile.
    engine::Ref<Root> root(Root::Instance());
    // The text bundles before it download in real time: the fake clock runs fast only once the
    // hanging request is out, or a loaded machine would see the text wait end before it.
    ASSERT_TRUE(host.headless().StepUntil([&server] {
        const auto seen = server.requests();
        return std::any_of(seen.begin(), seen.end(),
                           [](const std::string& r) { return r.find("localization/languages") != std::string::npos; });
    }, 30.0));
    // One frame a tenth of a second: the hanging request must not reach its real-time stall limit
    // (30 s) on a slow machine before the waits have run out.
    for (int i = 0; i < 1000 && root && root->chainState() == Root::ChainState::Running; ++i) {
        host.headless().Advance(0.1);
        host.headless().Step();
    }
    // The waits have run out on the fake clock; the title's own bundle may still be on its way in
    // real time on a loaded machine.
    host.headless().StepUntil([&root] { return !root || root->chainState() != Root::ChainState::Running; }, 60.0);
    // The listener writes into the local map by reference, so it has to be removed before the map
    // goes out of scope.
    engine::Log::RemoveListener(listener);
    server.Release();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->chainState(), Root::ChainState::TitleLoaded);

    // Gives the fake-clock seconds between two lines, or nothing if either was never logged, so a
    // missing step fails with the list of lines seen and not with a false time.
    const auto waited = [&at](const std::string& from, const std::string& to) -> std::optional<double> {
        if (!at.contains(from) || !at.contains(to)) return std::nullopt;
        return at[to] - at[from];
    };
    const struct {
        const char* from;
        const char* to;
        double limit;
    } waits[] = {
        {"Start-up: caching the text bundles", "Start-up: the text bundles are still caching after 10 s; going on", 10},
        {"Start-up: caching the scenario bundles", "Start-up: the scenario bundles are still caching after 60 s; going on",
         60},
        {"Start-up: content database handed over", "Start-up: the language support is still caching after 5 s; not read",
         5},
    };
    // Collected for the failure message only. The map sorts by text, so the lines are not in the
    // order of their times.
    std::string seen;
    for (const auto& [line, time] : at) seen += "\n  " + std::to_string(time) + " " + line;
    for (const auto& w : waits) {
        SCOPED_TRACE(w.to);
        const auto seconds = waited(w.from, w.to);
        ASSERT_TRUE(seconds) << "start-up steps seen:" << seen;
        // A wait may not end early, and may overrun by less than half a second, which is five
        // frames of 0.1 s. The 10 s wait, for example, must end from 10 s up to just under 10.5 s.
        EXPECT_GE(*seconds, w.limit);
        EXPECT_LT(*seconds, w.limit + 0.5);
    }
}

}  // namespace
}  // namespace vortest
