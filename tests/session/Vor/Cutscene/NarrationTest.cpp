// Narration: the language chosen (a known code, the scenario's audio support, the defeat screen
// without it), the bundle and clip names, the English fallback from the real sample bundles, the
// bundle let go after the exit, narration off, and the bundle loader not ready.

#include <string>
#include <vector>

#include "engine/bundles/ContentPacker.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "session/Models/Scenario.h"
#include "tests/session/Models/ContentFixture.h"
#include "tests/session/Vor/Cutscene/CutsceneWorld.h"

namespace cutscene_test {
namespace {

// Plays real cutscenes on content packed from the source tree and checks which narration clip
// starts and which audio bundle is held. A test that wants narration calls StartBundleLoader, sets
// its preferences, then calls PlayEnding, which returns once the template is placed and the
// fade-in is enabled. Leave taps through the exit, after which the bundle has to be gone. What was
// played is read from the audio host's call log, what is held from the static bundle manager. The
// language test needs no scene and calls the controller's static functions directly.
class Narration : public CutsceneWorld {
protected:
    /// Packs the sample content into a local bundle server and starts the bundle loader on it.
    void StartBundleLoader() {
        engine::bundles::PackOptions options;
        options.contentDir = kSource / "content";
        options.outDir = server.path() / "AssetBundles";
        options.version = "0.1.0";
        auto packed = engine::bundles::PackContent(options);
        ASSERT_TRUE(packed) << packed.error().message;
        Vor_AssetLoader::SetAssetBundlesURL("file://" + (server.path() / "AssetBundles").string() + "/");
        engine::GameObject* root = engine::GameObject::Create("AppRoot");
        auto* loader = root->AddComponent<Vor_AssetLoader>();
        // The version is the same string as in the pack options above. The coroutine works over
        // several frames, so the frames have to be stepped before any bundle can be asked for.
        loader->StartCoroutine(loader->CoroutineInitialize(false, "0.1.0"));
        ASSERT_TRUE(StepUntil([] { return Vor_AssetLoader::IsInitialized(); }));
        ASSERT_TRUE(AssetBundles::AssetBundleManager::IsInitialized());
    }
    /// Plays an ending through its template's placement and the narration's load.
    Vor_CutsceneController* PlayEnding(Cutscene id) {
        Vor_CutsceneController* c = LoadScene();
        // EXPECT with an early return, because gtest's ASSERT macros only work in functions
        // returning void. Callers get null and assert on it themselves.
        EXPECT_NE(c, nullptr);
        if (!c) return nullptr;
        Vor_CutsceneController::FullTransitionAndPlay(id, false);
        EXPECT_TRUE(StepUntil([&] { return c->PlacedTemplate() && c->CutsceneFadeIn->enabled(); }));
        return c;
    }
    void Leave() {
        Wait(0.6);
        Tap();
        Wait(0.6);
        Tap();
        EXPECT_TRUE(StepUntil([] { return Vor_CutsceneController::CutsceneCompleted(); }));
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        // The cast lets this const method reach the host's audio; the call list is only read.
        // Clips come out in the order they were played.
        for (const auto& call : const_cast<Narration*>(this)->host.audio().calls())
            if (call.op == "Play") out.push_back(call.clip);
        return out;
    }
    static bool Loaded(const std::string& bundle) {
        // The lookup demands an error string, which is dropped: only null or not null counts here.
        std::string error;
        return AssetBundles::AssetBundleManager::GetLoadedAssetBundle(bundle, error) != nullptr;
    }

    // A member, not a local of StartBundleLoader, because bundles are still read from this folder
    // when a cutscene plays later.
    engine::testing::TempDir server;
};

TEST_F(Narration, TheLanguageIsAKnownCodeTheScenarioNarratesOrEnglish) {
    auto db = vortest::MakeDatabase(vortest::SampleDatabaseText(), "Database/VorDatabase.json");
    ASSERT_TRUE(db);
    Scenario* gho = db->GetScenario(1);
    ASSERT_NE(gho, nullptr);
    Scenario::LanguageSupport french;
    french.French = true;
    struct Case {
        const char* what;
        const char* preference;  // nullptr: not set
        Cutscene cutscene;
        bool scenarioNarratesFrench;
        const Scenario* scenario;
        const char* language;
    };
    const Case cases[] = {
        {"no preference", nullptr, Cutscene::GHO_Prologue, false, gho, "en"},
        {"supported", "fr", Cutscene::GHO_Prologue, true, gho, "fr"},
        {"unsupported", "fr", Cutscene::GHO_BadEnding, false, gho, "en"},
        {"defeat screen: no support test", "fr", Cutscene::All_InvestigatorDeath, false, gho, "fr"},
        {"no scenario in the session", "de", Cutscene::GHO_Prologue, false, nullptr, "de"},
        {"unknown code", "xx", Cutscene::All_InvestigatorDeath, false, nullptr, "en"},
        {"a path in the code", "../../fr", Cutscene::All_InvestigatorDeath, false, nullptr, "en"},
        {"upper case is not a code", "FR", Cutscene::All_InvestigatorDeath, false, nullptr, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.preference)
            QorPlayerPrefs::SetString("PREF_LANGUAGE", c.preference);
        else
            QorPlayerPrefs::DeleteKey("PREF_LANGUAGE");
        // Written anew for each case because all of them share gho. Otherwise "unsupported" would
        // inherit French from the case before it and answer "fr".
        gho->SetAudioLanguagesSupported(c.scenarioNarratesFrench ? french : Scenario::LanguageSupport{});
        EXPECT_EQ(Vor_CutsceneController::NarrationLanguage(c.cutscene, c.scenario), c.language);
    }
    // The bundle name is lower-cased, so "FR" gives "fr" here although it is refused as a
    // preference above. A null scenario gives the "general" folder.
    EXPECT_EQ(Vor_CutsceneController::GetAudioAssetBundleName(gho, "FR"), "audio/gho/fr");
    EXPECT_EQ(Vor_CutsceneController::GetAudioAssetBundleName(nullptr, "en"), "audio/general/en");
    EXPECT_EQ(Vor_CutsceneController::GetPrefabResourcePathForCutscene(Cutscene::GHO_GoodEnding), "Cutscenes/GHO_GoodEnding");
}

// The defeat screen skips the scenario's support test, so "fr" passes as the language and the gap
// shows only when the clip is loaded.
TEST_F(Narration, AMissingClipFallsBackToEnglishAndTheBundleIsLetGoAfterTheExit) {
    StartBundleLoader();
    QorPlayerPrefs::SetString("PREF_LANGUAGE", "fr");  // the sample has no French defeat narration
    Vor_CutsceneController* c = PlayEnding(Cutscene::All_InvestigatorDeath);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->NarrationBundle(), "audio/general/en");
    // Exactly one Play call: the failed French attempt must not reach the audio source.
    EXPECT_EQ(Played(), (std::vector<std::string>{"All_InvestigatorDeath_EN"}));
    EXPECT_TRUE(c->CutsceneAudio->IsPlaying());
    EXPECT_TRUE(Loaded("audio/general/en"));
    EXPECT_FALSE(Loaded("audio/general/fr"));

    Leave();
    EXPECT_FALSE(c->CutsceneAudio->IsPlaying());
    EXPECT_EQ(c->NarrationBundle(), "");
    EXPECT_FALSE(Loaded("audio/general/en")) << "the narration bundle is unloaded";
}

// The loader is running here, so the silence can come only from the preference and not from
// missing bundles.
TEST_F(Narration, NarrationOffLoadsNothing) {
    StartBundleLoader();
    QorPlayerPrefs::SetBool("PREF_NARRATION", false);
    Vor_CutsceneController* c = PlayEnding(Cutscene::All_InvestigatorDeath);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->NarrationBundle(), "");
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(Loaded("audio/general/en"));
    // The exit has to complete without any narration to stop or bundle to release.
    Leave();
}

// StartBundleLoader is left out on purpose. The ending must still be placed, faded in and left as
// usual.
TEST_F(Narration, WithoutTheBundleLoaderTheCutscenePlaysSilentlyWithAWarning) {
    Vor_CutsceneController* c = PlayEnding(Cutscene::GHO_GoodEnding);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(host.log().Has(engine::LogType::Warning,
                               "Cutscene narration skipped: the content-bundle loader is not initialised"));
    EXPECT_TRUE(Played().empty());
    Leave();
}

}  // namespace
}  // namespace cutscene_test
