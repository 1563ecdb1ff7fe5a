// The SDL2_mixer backend on SDL's dummy audio driver: the clock runs, voices end, music fades.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/SdlAudio.h"

namespace engine {
namespace {

/// Polls `done` for up to two seconds.
template <class F>
bool Eventually(F done) {
    // The deadline is taken from the steady clock, so a change of the system time cannot shorten
    // or stretch the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A condition that comes true during the final sleep still counts, because it is asked once
    // more after the deadline.
    return done();
}

TEST(SdlAudio, PlaysOnTheDummyDriver) {
    // This must come before Open, as SDL reads the variable when it starts its audio; the 1
    // replaces a value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlAudio::Open();
    ASSERT_TRUE(opened) << opened.error().message;
    SdlAudio& audio = **opened;
    EXPECT_EQ(audio.name(), "dummy");
    EXPECT_FALSE(SdlAudio::Open()) << "one device at a time";

    auto clip = AudioClip::FromFile(VOR_TEST_DATA "/data/tone.ogg");
    ASSERT_TRUE(clip) << clip.error().message;
    const double start = audio.dspTime();
    const VoiceId voice = audio.Play(*clip, {.volume = 0.5f});
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_TRUE(Eventually([&] { return !audio.IsPlaying(voice); })) << "a 0.5 s clip ends";
    // The bound is 0.4 rather than the clip's 0.5 s, which leaves 0.1 s of slack.
    EXPECT_GE(audio.dspTime() - start, 0.4) << "the clock counts the mixed sound";

    // The voice counts as playing while it still waits for its start 0.2 s ahead.
    const VoiceId later = audio.Play(*clip, {.startAt = audio.dspTime() + 0.2});
    EXPECT_TRUE(audio.IsPlaying(later));
    EXPECT_TRUE(Eventually([&] {
        audio.Update();
        return !audio.IsPlaying(later);
    })) << "the scheduled voice starts on the clock and ends";

    audio.PlayMusic(*clip, 0.1f, false, 1.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic(0.1f);
    EXPECT_TRUE(Eventually([&] { return !audio.IsMusicPlaying(); }));
}

}  // namespace
}  // namespace engine
