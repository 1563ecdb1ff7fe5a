/*
 * Checks how a panel is shown and hidden with and without a tween, and how the tween helpers of
 * QorTools replay and wait. The fixture builds a panel with a half-second alpha tween, an input
 * blocker and a recording audio back end. The panel tests call Show or Hide, step frames where a
 * tween has to run, then read the visibility, the played sounds and the list of finish events. The
 * helper test needs no sound and builds its own world.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/UITweenShowHide.h"
#include "framework/Tools/QorTools.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/SilentWav.h"

using namespace engine;
using namespace engine::ui;
using namespace Qor::Common;
using vor_ui_test::UiWorld;

namespace {

class TweenShowHideTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = std::make_unique<AudioSystem>(w.headless().world(), std::make_unique<NullAudio>());
        auto* sound = GameObject::Create("Audio");
        auto* controller = sound->AddComponent<AudioController>();
        controller->AudioSourceFx = sound->AddComponent<AudioSource>();
        auto clip = AudioClip::FromBytes(vor_test::SilentWav(), "UI_Button1_01");
        ASSERT_TRUE(clip);
        // The controller's key for a clip is the sound id times 100. Sounds() finds the clip by
        // its name instead, so the name given above must match the one there.
        AudioController::AddAudioFxClip(static_cast<int>(SoundID::UI_Button1) * 100, *clip);

        panel = w.Child("panel", {100, 100});
        panel->AddComponent<UISprite>();
        auto* tween = panel->AddComponent<TweenAlpha>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->setDuration(0.5f);
        // Switched off so that the tween does not start by itself on the first frame, before a
        // test calls Show.
        tween->setEnabled(false);
        blocker = w.Child("blocker", {10, 10});
        blocker->SetActive(false);
        sh = panel->AddComponent<UITweenShowHide>();
        sh->Tweener = tween;
        sh->InputBlocker = blocker;
        // Each pair is (show, interrupted): {true, false} is a show that ran to its end, {true,
        // true} a show cut short.
        sh->VisibilityChangeFinished.Add([this](bool show, bool interrupted) {
            finished.emplace_back(show, interrupted);
        });
    }
    // The audio system was built on the world inside w, so it is released while w still exists.
    // Declaring w before audio keeps that order for the members as well.
    void TearDown() override { audio.reset(); }

    // Counts from the start of the test and is never set back, so the tests compare running
    // totals.
    std::size_t Sounds() const {
        const auto& calls = static_cast<NullAudio&>(audio->get()).calls();
        return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [](const NullAudio::Call& c) {
            return c.op == "Play" && c.clip == "UI_Button1_01";
        }));
    }

    UiWorld w;
    std::unique_ptr<AudioSystem> audio;
    GameObject* panel = nullptr;
    GameObject* blocker = nullptr;
    UITweenShowHide* sh = nullptr;
    std::vector<std::pair<bool, bool>> finished;
};

}  // namespace

// The panel's object is active, but a panel that was never shown counts as hidden, so both forms
// of Hide return without sound or event.
TEST_F(TweenShowHideTest, HidingAHiddenPanelDoesNothing) {
    sh->Hide(true);
    sh->Hide(false);
    EXPECT_EQ(Sounds(), 0u);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(panel->activeSelf());  // never touched
}

TEST_F(TweenShowHideTest, ATweenedShowBlocksInputThenBecomesVisible) {
    sh->Show(true);
    EXPECT_FALSE(sh->IsVisible());
    EXPECT_TRUE(blocker->activeSelf());
    // 0.6 s is safely past the 0.5 s tween, and the finish event comes within it.
    w.StepSeconds(0.6);
    EXPECT_TRUE(sh->IsVisible());
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(finished, (std::vector<std::pair<bool, bool>>{{true, false}}));
    sh->Hide(false);  // untweened: at once, with the sound
    EXPECT_FALSE(sh->IsVisible());
    EXPECT_FALSE(panel->activeSelf());
    // The total covers the whole test, so the single sound also shows that Show played none.
    EXPECT_EQ(Sounds(), 1u);
}

TEST_F(TweenShowHideTest, AHideDuringAShowInterruptsItAndEndsHidden) {
    sh->Show(true);
    // Five frames leave the tween unfinished, so the hide meets a running show.
    w.Step(5);
    sh->Hide(true);
    // Reported inside the Hide call, with no frame in between. The hide's own event follows when
    // its tween ends.
    EXPECT_EQ(finished, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(Sounds(), 1u);
    w.StepSeconds(0.6);
    EXPECT_EQ(finished, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
    EXPECT_FALSE(sh->IsVisible());
    EXPECT_FALSE(panel->activeSelf());
    // An untweened show during a tweened hide ends the hide: the panel stays shown.
    sh->Show(false);
    sh->Hide(true);
    w.Step(3);
    sh->Show(false);
    // Runs past the time at which the abandoned hide would have ended, to show that it no longer
    // switches the panel off.
    w.StepSeconds(0.6);
    EXPECT_TRUE(sh->IsVisible());
    EXPECT_TRUE(panel->activeSelf());
}

TEST(QorTweensTest, ReplaysAndWaits) {
    UiWorld w;
    auto* go = w.Child("s", {10, 10});
    auto* sprite = go->AddComponent<UISprite>();
    auto* tween = go->AddComponent<TweenAlpha>();
    tween->from = 0.0f;
    tween->to = 1.0f;
    tween->setDuration(0.25f);
    tween->setEnabled(false);
    QorTools::ResetPlayReverse(tween);
    // The reset puts the sprite at the tween's end value at once, before any frame has run.
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    w.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);

    // A tween standing at its end, played on without reset, ends on the following frame.
    tween->ResetToEnd();
    auto* host = go->AddComponent<Behaviour>();
    RoutineHandle h = host->StartCoroutine(QorTools::CoroutinePlayForward(tween));
    EXPECT_TRUE(h.IsRunning());
    w.Step();
    EXPECT_TRUE(h.IsDone());

    auto* scale = go->AddComponent<TweenScale>();
    scale->setEnabled(false);
    QorTools::StartTween(scale, glm::vec3(1.0f), glm::vec3(3.0f), 0.5f);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.0f));
    // The routine runs on a component of the very object it switches off, so it must be over once
    // that has happened.
    RoutineHandle off = host->StartCoroutine(QorTools::CoroutineDisableObjectAfterTweenCompletion(go, scale));
    w.StepSeconds(0.6);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(3.0f));
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(off.IsRunning());
    QorTools::ResetPlayForward(nullptr);  // null tweens are ignored
}
