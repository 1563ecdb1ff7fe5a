// The real "Cutscene" scene on the test clock: the two transitions, the taps (a guard of 0.5 s,
// one tap for all text and the prompt, one more to leave), the prompt shown without a tap, what
// the screen shows after leaving, and the roads that must complete however the template fails.

#include <algorithm>

#include "engine/assets/SceneFiles.h"
#include "framework/Common/Audio/CutsceneAudio.h"
#include "session/Models/Cutscene.h"
#include "tests/session/Vor/Cutscene/CutsceneWorld.h"

namespace cutscene_test {
namespace {

using engine::ui::TweenAlpha;

// A test sets c from LoadScene, starts a transition through the controller's static calls and
// steps until the template is placed. Then it reads the prompt and the cover. The controller
// belongs to the scene, so c must be fetched again after every UnloadScene.
class CutsceneScene : public CutsceneWorld {
protected:
    /// Plays a cutscene and waits until its template is placed. The template is loaded first, so
    /// it is placed in the frame the tap guard starts.
    void Play(Cutscene id, bool half, bool isNewGame) {
        // Kept in a member so that the loaded template is still held after Play returns.
        held = engine::assets::Resources::Load<engine::assets::Template>(Vor_CutsceneController::GetPrefabResourcePathForCutscene(id));
        ASSERT_TRUE(held);
        if (half)
            Vor_CutsceneController::HalfTransitionAndPlay(id, isNewGame);
        else
            Vor_CutsceneController::FullTransitionAndPlay(id, isNewGame);
        // A failed ASSERT leaves only Play, not the test that called it, so a caller should check
        // the item before using it.
        ASSERT_TRUE(StepUntil([&] { return c->PlacedTemplate() != nullptr; }));
    }
    bool PromptShown() const { return c->LabelBeginScenario->gameObject()->activeSelf(); }
    // The cover's value runs from 0, screen clear, to 1, screen fully covered.
    float Cover() const { return c->SceneTransitioner->value(); }
    bool CoverActive() const { return c->SceneTransitioner->gameObject()->activeSelf(); }

    Vor_CutsceneController* c = nullptr;
    engine::assets::Asset<engine::assets::Template> held;
};

TEST_F(CutsceneScene, TheHalfTransitionUncoversTheFullOneCoversThenUncovers) {
    c = LoadScene();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->CutsceneBG->activeSelf()) << "the scene shows nothing until a transition starts";
    EXPECT_FALSE(CoverActive());

    Vor_CutsceneController::HalfTransitionAndPlay(Cutscene::GHO_Prologue, true);
    // No frame has run since the call, so the cover and the background are set by the call itself
    // and the uncovered background cannot flash up first.
    EXPECT_EQ(Cover(), 1.0f) << "covered, as after the loading screen";
    EXPECT_TRUE(c->CutsceneBG->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return c->PlacedTemplate() != nullptr; }));
    // The template is placed only when the cover is gone.
    EXPECT_EQ(Cover(), 0.0f);
    EXPECT_EQ(c->PlacedTemplate()->name(), "GHO_Prologue(Clone)");
    EXPECT_EQ(c->PlacedTemplate()->transform()->parent(), c->UIRoot->transform());
    EXPECT_TRUE(c->IsNewGame());
    UnloadScene();

    c = LoadScene();
    ASSERT_NE(c, nullptr);
    Vor_CutsceneController::FullTransitionAndPlay(Cutscene::GHO_BadEnding, false);
    float highest = 0.0f;
    bool backgroundBeforeCovered = false;
    // The condition runs before each frame and so doubles as a probe. It keeps the highest cover
    // seen and notes whether the background was switched on before that reached 1. The maximum is
    // updated first, so the frame that completes the cover already counts as covered.
    ASSERT_TRUE(StepUntil([&] {
        highest = std::max(highest, Cover());
        if (highest < 1.0f && c->CutsceneBG->activeSelf()) backgroundBeforeCovered = true;
        return c->PlacedTemplate() != nullptr;
    }));
    EXPECT_EQ(highest, 1.0f);
    EXPECT_FALSE(backgroundBeforeCovered) << "the background appears under the cover";
    EXPECT_FALSE(CoverActive()) << "gone once uncovered";
    EXPECT_TRUE(c->CutsceneBG->activeSelf());
    EXPECT_FALSE(c->IsNewGame());
}

// The taps fall at 0.3 s, 0.6 s, 0.9 s and 1.2 s after the template is placed. The first is
// refused and the second accepted, although only 0.3 s lie between them, so a refused tap does not
// restart the guard. An accepted one does: the third comes 0.3 s after it and is refused, the
// fourth 0.6 s after it and leaves.
TEST_F(CutsceneScene, TapsAreGuardedTheFirstShowsEverythingTheSecondLeaves) {
    struct Road {
        const char* what;
        Cutscene id;
        bool half, isNewGame;
        const char* prompt;
    };
    const Road roads[] = {{"prologue", Cutscene::GHO_Prologue, true, true, "Tap to begin"},
                          {"ending", Cutscene::GHO_GoodEnding, false, false, "Tap to continue"}};
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        c = LoadScene();
        ASSERT_NE(c, nullptr);
        Play(r.id, r.half, r.isNewGame);
        Vor_CutsceneItem* item = c->Item();
        ASSERT_NE(item, nullptr);

        // Wait moves the clock without running a frame, so the guard's time passes while the
        // template does not play on. The prompt seen later can then only come from the tap.
        Wait(0.3);
        Tap();
        EXPECT_FALSE(c->ShowingSkip()) << "0.3 s: too early";
        EXPECT_FALSE(PromptShown());

        Wait(0.3);
        Tap();
        EXPECT_TRUE(PromptShown());
        EXPECT_EQ(c->LabelBeginScenario->text(), r.prompt);
        for (const auto& label : item->StoryLabels) {
            auto* tween = label->GetComponent<TweenAlpha>();
            // The tap does not jump the labels to full alpha. It starts every tween forwards with
            // a duration of 0.5 s, whatever its own reveal time was.
            EXPECT_TRUE(tween->enabled() && tween->direction() > 0 && tween->duration() == 0.5f) << label->gameObject()->name();
        }

        Wait(0.3);
        Tap();
        // One frame is run so that an exit wrongly begun by the tap would already have moved the
        // cover away from 0.
        host.Step(1);
        EXPECT_EQ(Cover(), 0.0f) << "a second tap within 0.5 s does nothing";

        Wait(0.3);
        Tap();
        EXPECT_FALSE(Vor_CutsceneController::CutsceneCompleted()) << "completed once the screen is covered";
        // Time enough for the exit to cover the screen and, after a prologue, to uncover it again.
        host.headless().StepSeconds(1.2);
        EXPECT_TRUE(Vor_CutsceneController::CutsceneCompleted());
        EXPECT_FALSE(c->CutsceneAudio->IsPlaying());
        if (r.isNewGame) {
            EXPECT_EQ(Cover(), 0.0f) << "the board shows";
            // The template and the background have to be off, or they would still lie over the
            // board once the cover is gone.
            EXPECT_FALSE(c->PlacedTemplate()->activeSelf());
            EXPECT_FALSE(c->CutsceneBG->activeSelf());
        } else {
            EXPECT_TRUE(CoverActive());
            EXPECT_EQ(Cover(), 1.0f) << "an ending leaves the screen covered";
        }
        // Calls the handler directly, which needs no lookup of the background object in the scene.
        c->OnCutsceneTapped();
        host.Step(1);
        EXPECT_TRUE(Vor_CutsceneController::CutsceneCompleted()) << "a tap after leaving changes nothing";
        UnloadScene();
    }
}

TEST_F(CutsceneScene, AfterDisplayContinueTimeThePromptShowsWithoutATapAndOneTapLeaves) {
    c = LoadScene();
    ASSERT_NE(c, nullptr);
    Play(Cutscene::GHO_Prologue, true, true);
    // The time is read from the template itself, so the test still holds when the content changes
    // it. The 0.2 s is a margin.
    host.headless().StepSeconds(c->Item()->DisplayContinueTime + 0.2);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(c->LabelBeginScenario->text(), "Tap to begin");
    // The item's completion only means that its display time is over. The controller's
    // CutsceneCompleted is a separate state, which becomes true after the exit.
    EXPECT_TRUE(c->Item()->IsCompleted());
    Tap();
    host.headless().StepSeconds(1.2);
    EXPECT_TRUE(Vor_CutsceneController::CutsceneCompleted()) << "the template's own completion does not refuse the exit tap";
}

TEST_F(CutsceneScene, AValueWithoutANamePlaysTheDefeatScreen) {
    c = LoadScene();
    ASSERT_NE(c, nullptr);
    // The value 99 stands for a cutscene the enumeration does not name. The error is logged, and
    // the placed clone proves that the replacement really plays.
    Vor_CutsceneController::FullTransitionAndPlay(static_cast<Cutscene>(99), false);
    ASSERT_TRUE(StepUntil([&] { return c->PlacedTemplate() != nullptr; }));
    EXPECT_EQ(c->PlacedTemplate()->name(), "All_InvestigatorDeath(Clone)");
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Cutscene provided was INVALID - showing InvestigatorDeath cutscene instead."));
}

/// The scene with its pictures and font but no templates.
class CutsceneWithoutTemplates : public CutsceneWorld {
protected:
    // The base constructor has already pointed the resources at the built-in folder, so the root
    // set at the end of this body wins. The localization texts are read straight from the source
    // folder and do not depend on it. A new picture or font in the scene has to be added to this
    // list.
    CutsceneWithoutTemplates() {
        for (const char* file : {"Cutscene.scene.json", "Fonts/DejaVuSans.ttf", "Textures/Scenarios/Scenario_Greyhallow.png",
                                 "VelmoraNet/Sheets/Interface.json", "VelmoraNet/Sheets/Interface.png"}) {
            std::filesystem::create_directories((dir.path() / file).parent_path());
            std::filesystem::copy_file(kSource / "resources" / file, dir.path() / file);
        }
        engine::assets::Resources::SetRoot(dir.path());
    }
    engine::testing::TempDir dir;
};

TEST_F(CutsceneWithoutTemplates, AMissingTemplateCompletesAtOnceWithAnError) {
    // The second case fails twice over: the value has no name, and the template that replaces it
    // is missing too. The error therefore carries the path of the replacement.
    const std::pair<Cutscene, const char*> cases[] = {{Cutscene::GHO_Prologue, "Cutscenes/GHO_Prologue"},
                                                      {static_cast<Cutscene>(99), "Cutscenes/All_InvestigatorDeath"}};
    for (const auto& [id, path] : cases) {
        SCOPED_TRACE(path);
        Vor_CutsceneController* c = LoadScene();
        ASSERT_NE(c, nullptr);
        Vor_CutsceneController::HalfTransitionAndPlay(id, true);
        // StepUntil gives up after about 5 s, so a cutscene that never completes fails here
        // instead of hanging the test.
        EXPECT_TRUE(StepUntil([] { return Vor_CutsceneController::CutsceneCompleted(); })) << "the loader must not wait for ever";
        EXPECT_TRUE(host.log().Has(engine::LogType::Error, std::string("Cutscene template not found: \"") + path + "\""));
        UnloadScene();
    }
}

}  // namespace
}  // namespace cutscene_test
