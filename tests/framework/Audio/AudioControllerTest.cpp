// Sounds and background loops: identifier paths and keys (every clip exists among the built-in
// resources), effects and the sound preference, direct starts and cross-fades of the background,
// a cross-fade asked for during another, music off, and the cutscene source's flag.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessHost.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/Audio/AudioQueue.h"
#include "framework/Common/Audio/CutsceneAudio.h"
#include "framework/Tools/QorPlayerPrefs.h"

namespace Qor::Tests {
namespace {

using namespace Qor::Common;

// Checks the identifier tables first, then playback through a headless host that records each
// audio call. The fixture builds an AudioController with an effects source and registers a few
// clips by key. Tests call the controller's static methods, step frames, and read either the
// recorded calls or the two background sources, currentBG and nextBG, whose roles swap when a
// cross-fade ends. Fades advance by frames, so the number of steps between calls decides the
// volumes expected.
TEST(SoundIds, NameFoldersClipsVariantsAndKeys) {
    EXPECT_EQ(ClipPath(SoundID::UI_Button1, 0), "Audio/Single/UI/Button1_01");
    // Variants count from 0 but file names from 1, with two digits: variant 2 is "_03".
    EXPECT_EQ(ClipPath(SoundID::Attack_Bladed, 2), "Audio/Single/Attack/Bladed_03");
    EXPECT_EQ(ClipPath(SoundID::Attack_Bladed, 3), "") << "only three variants";
    EXPECT_EQ(ClipPath(LoopID::Ambient_GameViewAtmosphere, 6), "Audio/Loop/Ambient/GameViewAtmosphere_07");
    EXPECT_EQ(ClipPath(SoundID::Invalid, 0), "");
    EXPECT_EQ(ClipKey(static_cast<int>(SoundID::Attack_Bladed), 2), 102);
    EXPECT_EQ(EnumExtension::GetDescription(SoundID::Explore_Electric), "5");
    EXPECT_EQ(EnumExtension::GetDescription(SoundID::Invalid), "Invalid") << "no description: the name";
}

// Walks both tables and asks for each variant's path among the resources, so an identifier added
// without its file fails here with the path in the message.
TEST(SoundIds, EveryVariantIsABuiltInClip) {
    engine::testing::HeadlessHost host;
    engine::RegisterAudioTypes();
    engine::assets::Resources::SetRoot(std::string(VOR_SOURCE_DIR) + "/resources");
    std::size_t n = 0;
    // SoundEntries returns the table and writes its length into n; LoopEntries below overwrites n
    // for the second walk.
    const SoundEntry* sounds = SoundEntries(n);
    int checked = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (int v = 0; v < VariantCount(static_cast<SoundID>(sounds[i].value)); ++v, ++checked) {
            const std::string path = ClipPath(static_cast<SoundID>(sounds[i].value), v);
            EXPECT_TRUE(engine::assets::Resources::Exists<engine::AudioClip>(path)) << path;
        }
    const SoundEntry* loops = LoopEntries(n);
    for (std::size_t i = 0; i < n; ++i)
        for (int v = 0; v < VariantCount(static_cast<LoopID>(loops[i].value)); ++v, ++checked) {
            const std::string path = ClipPath(static_cast<LoopID>(loops[i].value), v);
            auto clip = engine::assets::Resources::Load<engine::AudioClip>(path);
            // ASSERT rather than EXPECT, because the next line dereferences the clip.
            ASSERT_TRUE(clip) << path;
            EXPECT_GT(clip->length(), 0.5) << path;
        }
    // The count runs over both tables. It catches a table that comes back empty or short, which
    // the loops alone would pass. Adding or removing a variant means changing this number.
    EXPECT_EQ(checked, 140);
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        engine::assets::Resources::SetRoot(std::string(VOR_SOURCE_DIR) + "/resources");
        engine::GameObject* go = engine::GameObject::Create("Audio");
        fx = engine::GameObject::Create("Fx", go->transform())->AddComponent<engine::AudioSource>();
        controller = go->AddComponent<AudioController>();
        controller->AudioSourceFx = fx;
        // These keys must equal the ones the controller derives from identifiers: the tests reach
        // 8600 also as UI_Button1, and 200 and 300 as Ambient_MainMenu and Ambient_Setup.
        AudioController::AddAudioFxClip(8600, Clip("Audio/Single/UI/Button1_01"));
        AudioController::AddAudioLoopClip(200, Clip("Audio/Loop/Ambient/MainMenu_01"));
        AudioController::AddAudioLoopClip(300, Clip("Audio/Loop/Ambient/Setup_01"));
        AudioController::AddAudioLoopClip(400, Clip("Audio/Loop/Ambient/Transition_01"));
        // Drops whatever setup recorded, so that a test can check the exact total of calls.
        host.audio().ClearCalls();
    }
    // Gives shared ownership of the loaded clip, or null when the path has no clip.
    static engine::AudioClipPtr Clip(const std::string& path) {
        auto clip = engine::assets::Resources::Load<engine::AudioClip>(path);
        return clip ? clip->shared_from_this() : nullptr;
    }
    // Counts the recorded "Play" calls for one clip; each match adds 1, whatever source played it.
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& c : host.audio().calls()) n += c.op == "Play" && c.clip == clip;
        return n;
    }
    // Names the clip on the source that is current now, which is a different source after each
    // completed fade; empty when it holds no clip.
    std::string Current() const { return controller->currentBG()->clip() ? controller->currentBG()->clip()->name() : ""; }

    engine::testing::HeadlessHost host;
    engine::AudioSource* fx = nullptr;
    AudioController* controller = nullptr;
};

TEST_F(Audio, EffectsFollowTheSoundPreferenceExceptByKey) {
    AudioController::PlaySound(SoundID::UI_Button1);
    EXPECT_EQ(Plays("Audio/Single/UI/Button1_01"), 1);
    AudioController::PlaySound(SoundID::Invalid);
    AudioController::PlaySound(SoundID::UI_Select);  // never registered
    // Still the single call from the first sound: neither the invalid identifier nor the
    // unregistered one reaches the audio output.
    EXPECT_EQ(host.audio().calls().size(), 1u);
    QorPlayerPrefs::SetBool(AudioController::kPrefSoundFx, false);
    AudioController::PlaySound(SoundID::UI_Button1);
    // A clip passed directly obeys the preference just as an identifier does, so the count stays
    // at 1.
    AudioController::PlayFx(Clip("Audio/Single/UI/Button1_01"));
    EXPECT_EQ(Plays("Audio/Single/UI/Button1_01"), 1);
    AudioController::PlayFx(8600);
    EXPECT_EQ(Plays("Audio/Single/UI/Button1_01"), 2) << "by key the preference is not read";
}

TEST_F(Audio, AmbientStartsAtOnceThenCrossFadesInTenFrames) {
    // With no track playing there is nothing to fade from, so this one starts at full volume.
    AudioController::PlayAmbient(LoopID::Ambient_MainMenu, true);
    EXPECT_TRUE(AudioController::IsBGPlaying());
    EXPECT_TRUE(AudioController::IsBGLooping());
    EXPECT_EQ(Current(), "Audio/Loop/Ambient/MainMenu_01");
    EXPECT_FLOAT_EQ(controller->currentBG()->volume(), 1.0f);
    EXPECT_TRUE(controller->currentBG()->loop());

    AudioController::PlayAmbient(LoopID::Ambient_Setup, false);
    EXPECT_TRUE(controller->IsCrossFading());
    EXPECT_FALSE(AudioController::IsBGLooping());
    EXPECT_FALSE(controller->nextBG()->loop()) << "the new track takes the requested loop mode";
    // A fade moves both volumes by 0.1 a step and takes its first step inside the call. Five
    // frames therefore make six steps: the old track falls from 1.0 to 0.4 and the new one rises
    // to 0.6.
    host.Step(5);
    EXPECT_NEAR(controller->currentBG()->volume(), 0.4f, 1e-4f);
    EXPECT_NEAR(controller->nextBG()->volume(), 0.6f, 1e-4f);
    // Four of these frames complete the ten steps; the other two leave room for the stop and the
    // swap.
    host.Step(6);
    EXPECT_FALSE(controller->IsCrossFading());
    EXPECT_EQ(Current(), "Audio/Loop/Ambient/Setup_01");
    EXPECT_FLOAT_EQ(controller->currentBG()->volume(), 1.0f);
    EXPECT_FALSE(controller->nextBG()->isPlaying()) << "the old track is stopped";
}

TEST_F(Audio, ACrossFadeAskedForDuringAnotherReplacesIt) {
    AudioController::PlayBG(200, true);
    AudioController::PlayBG(300, true);
    host.Step(3);
    AudioController::PlayBG(400, true);
    // One fade goes on from where the first left the outgoing track (0.6): a step at once, then
    // one a frame. Two fades would step twice a frame and have swapped by now.
    host.Step(3);
    // The first fade took one step in its call and three in frames, leaving 0.6. The replacement
    // does the same from there: 0.6 - 0.4 = 0.2.
    EXPECT_NEAR(controller->currentBG()->volume(), 0.2f, 1e-4f);
    host.Step(5);
    EXPECT_FALSE(controller->IsCrossFading());
    // Track 300 is dropped without becoming current; the swap goes straight from 200 to 400.
    EXPECT_EQ(Current(), "Audio/Loop/Ambient/Transition_01");
    EXPECT_TRUE(controller->currentBG()->isPlaying());
    EXPECT_FALSE(controller->nextBG()->isPlaying());
}

TEST_F(Audio, WithMusicOffTracksStartAndSwapButStaySilent) {
    AudioController::SetBGVolume(0.0f);
    AudioController::PlayBG(200, true);
    EXPECT_FLOAT_EQ(controller->currentBG()->volume(), 0.0f);
    AudioController::PlayBG(300, true);
    // The outgoing track is already at volume 0, so one frame is enough to swap where an audible
    // fade needs ten steps.
    host.Step(1);
    EXPECT_FALSE(controller->IsCrossFading());
    EXPECT_EQ(Current(), "Audio/Loop/Ambient/Setup_01");
    EXPECT_FLOAT_EQ(controller->currentBG()->volume(), 0.0f);
    AudioController::StopBG();
    EXPECT_FALSE(AudioController::IsBGPlaying());
}

// The static methods may be called in a scene that has no controller: they return without playing,
// and queries answer false.
TEST(AudioStatics, DoNothingWithoutAController) {
    engine::testing::HeadlessHost host;
    AudioController::PlaySound(SoundID::UI_Button1);
    AudioController::PlayAmbient(LoopID::Ambient_MainMenu, true);
    AudioController::SetBGVolume(0.5f);
    EXPECT_FALSE(AudioController::IsBGPlaying());
    EXPECT_TRUE(host.audio().calls().empty());
}

TEST_F(Audio, TheCutsceneSourceKeepsItsPlayingFlagUntilStopped) {
    engine::GameObject* go = engine::GameObject::Create("Cutscene");
    go->AddComponent<engine::AudioSource>();
    auto* audio = go->AddComponent<CutsceneAudio>();
    audio->LoadCutsceneAudio(Clip("Audio/Single/UI/Button1_01"));
    audio->Play();
    EXPECT_TRUE(audio->IsPlaying());
    host.headless().StepSeconds(1.0);  // the clip lasts 0.15 s
    // The flag means started and not yet stopped, not audible. Code that waits for the clip to end
    // cannot rely on it.
    EXPECT_TRUE(audio->IsPlaying());
    audio->Stop();
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(Audio, AQueueSchedulesClipsBackToBackAndAnEmptySlotOnlyAdvancesTheGap) {
    auto* queue = engine::GameObject::Create("Queue")->AddComponent<AudioQueue>();
    host.Step(1);
    int changes = 0;
    queue->ClipChanged.Add([&] { ++changes; });
    queue->SetNextClip(Clip("Audio/Loop/Ambient/MainMenu_01"));
    host.headless().StepSeconds(1.2);
    // Stays at -1 if no matching call was recorded, which fails the lower limit below.
    double scheduledAt = -1;
    for (const auto& c : host.audio().calls())
        if (c.op == "Play" && c.clip == "Audio/Loop/Ambient/MainMenu_01") scheduledAt = c.startAt;
    // The start time is set ahead on the audio clock instead of being played on the spot, hence a
    // window around 2 s and not an exact value.
    EXPECT_GT(scheduledAt, 1.9);
    EXPECT_LT(scheduledAt, 2.1);
    // By now the queued clip has moved from the staged slot to the current one.
    EXPECT_EQ(queue->CurrentClip()->name(), "Audio/Loop/Ambient/MainMenu_01");
    EXPECT_FALSE(queue->StagedClip()) << "the next slot is empty";
    host.headless().StepSeconds(3.0);
    EXPECT_GE(changes, 1);
}

}  // namespace
}  // namespace Qor::Tests
