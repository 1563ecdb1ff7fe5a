// Audio sources and the music channel on the null backend, which records every call and plays
// each clip for its length on its own clock.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

/// The test tone: 0.5 s.
AudioClipPtr Tone() {
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed load
    // is reported and gives a null clip.
    auto clip = AudioClip::FromFile(VOR_TEST_DATA "/data/tone.ogg");
    EXPECT_TRUE(clip) << clip.error().message;
    return clip ? *clip : nullptr;
}

// Reduces the backend's log to operation names in call order, so a test can compare a whole
// sequence at once.
std::vector<std::string> Ops(const NullAudio& audio) {
    std::vector<std::string> ops;
    for (const auto& c : audio.calls()) ops.push_back(c.op);
    return ops;
}

// The host is declared before the clip, so it is built first and destroyed last.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* NewSource() {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->setClip(clip_);
        return s;
    }
    testing::HeadlessHost host_;
    AudioClipPtr clip_ = Tone();
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthAndStopsPausesAndResumes) {
    AudioSource* s = NewSource();
    s->setVolume(0.8f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    host_.audio().Advance(0.3);
    s->Pause();
    // Paused time must not count. Only 0.3 s has sounded before the resume, and the next 0.25 s
    // brings it to 0.55 s, past the clip's 0.5 s.
    host_.audio().Advance(1.0);
    EXPECT_TRUE(s->isPlaying()) << "a paused source still counts as playing";
    s->UnPause();
    host_.audio().Advance(0.25);
    EXPECT_FALSE(s->isPlaying()) << "0.3 + 0.25 seconds sounded: the clip is over";

    s->setLoop(true);
    s->Play();
    host_.audio().Advance(5.0);
    EXPECT_TRUE(s->isPlaying());
    s->setVolume(2.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // The volume set before the first Play has no entry of its own; it travels with that Play. Set
    // during playback, it is logged as SetVolume. The first Stop comes before the looped Play,
    // without a call to Stop in the test.
    EXPECT_EQ(Ops(host_.audio()), (std::vector<std::string>{"Play", "Pause", "Resume", "Stop", "Play", "SetVolume", "Stop"}));
    EXPECT_FLOAT_EQ(host_.audio().calls()[0].volume, 0.8f);
    EXPECT_TRUE(host_.audio().calls()[4].loop);
}

TEST_F(AudioSourceTest, AScheduledStartWaitsForTheAudioClock) {
    AudioSource* s = NewSource();
    // Moves the clock off zero so that an absolute start time differs from a delay: the backend
    // must receive 3.0, not 1.0.
    host_.audio().Advance(2.0);
    const double at = AudioSettings::dspTime() + 1.0;
    s->PlayScheduled(at);
    const auto& play = host_.audio().calls().back();
    EXPECT_EQ(play.op, "Play");
    EXPECT_EQ(play.clip, clip_->name());
    EXPECT_DOUBLE_EQ(play.startAt, 3.0);
    EXPECT_DOUBLE_EQ(play.clock, 2.0);
    // Copied out so that the later checks do not depend on the reference into the call log.
    const VoiceId voice = play.voice;
    EXPECT_TRUE(s->isPlaying()) << "a scheduled source counts as playing";
    // The clock goes 2.9, 3.1, 3.45, 3.55 against a start at 3.0, so the clip has sounded for 0.1,
    // 0.45 and 0.55 s after the last three steps.
    host_.audio().Advance(0.9);
    EXPECT_FALSE(host_.audio().HasStarted(voice));
    host_.audio().Advance(0.2);
    EXPECT_TRUE(host_.audio().HasStarted(voice));
    host_.audio().Advance(0.35);
    EXPECT_TRUE(s->isPlaying()) << "0.45 s of 0.5 sounded";
    host_.audio().Advance(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    AudioSource* s = NewSource();
    s->setVolume(0.5f);
    s->Play();
    s->PlayOneShot(clip_, 0.5f);
    s->PlayOneShot(clip_);
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(host_.audio().calls()[1].volume, 0.25f);
    s->Stop();
    // One Stop for each of the three voices, the clip's and both one-shots'.
    EXPECT_EQ(Ops(host_.audio()), (std::vector<std::string>{"Play", "Play", "Play", "Stop", "Stop", "Stop"}));

    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_EQ(host_.audio().calls().back().op, "Stop") << "disabling stops the sound";
    s->Play();
    // The last entry is still the earlier Stop, which shows that this Play never reached the
    // backend.
    EXPECT_EQ(host_.audio().calls().back().op, "Stop") << "an inactive source does not play";
}

TEST_F(AudioSourceTest, MusicFadesInAndOutOnTheAudioClock) {
    Music::setVolume(0.6f);
    Music::Play(clip_, 2.0f);
    const auto& play = host_.audio().calls().back();
    EXPECT_EQ(play.op, "PlayMusic");
    EXPECT_FLOAT_EQ(play.fadeSeconds, 2.0f);
    EXPECT_FLOAT_EQ(play.volume, 0.6f);
    EXPECT_TRUE(play.loop);
    EXPECT_TRUE(Music::isPlaying());

    Music::Stop(1.5f);
    EXPECT_EQ(host_.audio().calls().back().op, "StopMusic");
    EXPECT_FLOAT_EQ(host_.audio().calls().back().fadeSeconds, 1.5f);
    // The fade lasts 1.5 s: after 60 frames 1 s has passed and it still runs, after 120 frames 2 s
    // have passed and it is over.
    host_.Step(60);  // one second of frames moves the clock too
    EXPECT_TRUE(Music::isPlaying()) << "still fading out";
    host_.Step(60);
    EXPECT_FALSE(Music::isPlaying());
    // The volume is static, so 0.6 would otherwise carry over into later tests in the same
    // process.
    Music::setVolume(1.0f);
}

// Builds only a world, not the host that brings the null backend. Reading the clip file still
// works, but nothing plays and the audio clock stays at exactly 0.
TEST(AudioWithoutSystem, EveryCallIsANoOp) {
    testing::HeadlessWorld world;
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->setClip(Tone());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSettings::dspTime(), 0.0);
    Music::Play(Tone());
    EXPECT_FALSE(Music::isPlaying());
}

}  // namespace
}  // namespace engine
