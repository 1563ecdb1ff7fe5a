// Clips know their format, rate, channels and length from the file alone.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

/// A PCM WAV file of silence: 16-bit samples.
std::vector<std::uint8_t> Wav(int rate, int channels, int frames) {
    // Two bytes for each sample of each channel: 11025 stereo frames take 11025 * 2 * 2 = 44100
    // bytes.
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<std::uint8_t> out;
    // Copies exactly four characters without the terminator, so a tag must have four; "fmt " needs
    // its trailing space.
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); };
    // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    text("RIFF"); u32(36 + data); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(static_cast<std::uint16_t>(channels)); u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, bytes per frame, then bits per sample: 176400, 4 and 16 for 44100 Hz
    // stereo.
    u32(static_cast<std::uint32_t>(rate * channels * 2)); u16(static_cast<std::uint16_t>(channels * 2)); u16(16);
    text("data"); u32(data);
    out.resize(out.size() + data, 0);
    return out;
}

TEST(AudioClip, ReadsWavAndOggHeaders) {
    auto wav = AudioClip::FromBytes(Wav(44100, 2, 11025), "quarter.wav");
    ASSERT_TRUE(wav) << wav.error().message;
    EXPECT_EQ((*wav)->format(), AudioFormat::Wav);
    EXPECT_EQ((*wav)->frequency(), 44100);
    EXPECT_EQ((*wav)->channels(), 2);
    // 11025 / 44100 is exactly a quarter, so no tolerance is needed.
    EXPECT_DOUBLE_EQ((*wav)->length(), 0.25);

    auto ogg = AudioClip::FromFile(VOR_TEST_DATA "/data/tone.ogg");
    ASSERT_TRUE(ogg) << ogg.error().message;
    EXPECT_EQ((*ogg)->format(), AudioFormat::OggVorbis);
    EXPECT_EQ((*ogg)->frequency(), 22050);
    EXPECT_EQ((*ogg)->channels(), 1);
    EXPECT_NEAR((*ogg)->length(), 0.5, 1e-3);
}

TEST(AudioClip, RefusesWhatIsNotASoundFile) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    std::vector<std::uint8_t> truncatedWav = Wav(8000, 1, 10);
    // Cuts inside the format chunk: the RIFF and WAVE tags survive, so the bytes are taken for a
    // WAV and fail only when read further.
    truncatedWav.resize(30);
    // Has the Ogg page tag but no Vorbis data after it, so it passes the first check and fails the
    // second.
    std::vector<std::uint8_t> notVorbis = {'O', 'g', 'g', 'S'};
    notVorbis.resize(64, 0);
    const Case cases[] = {{{'M', 'T', 'h', 'd', 0, 0}, "not a WAV or Ogg Vorbis file"},
                          {truncatedWav, "not a readable WAV file"},
                          {notVorbis, "not an Ogg Vorbis file"},
                          {{}, "not a WAV or Ogg Vorbis file"}};
    for (const Case& c : cases) {
        auto clip = AudioClip::FromBytes(c.bytes, "bad");
        ASSERT_FALSE(clip) << c.error;
        EXPECT_NE(clip.error().message.find(c.error), std::string::npos) << clip.error().message;
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(clip.error().message.rfind("bad", 0), 0u) << "the error names the clip";
    }
}

TEST(AudioClip, LoadsThroughResourcesByPath) {
    testing::HeadlessHost host;
    // Comes before the load, which finds the clip by type and by a path without its extension.
    RegisterAudioTypes();
    assets::Resources::SetRoot(VOR_TEST_DATA);
    auto clip = assets::Resources::TryLoad<AudioClip>("data/tone");
    ASSERT_TRUE(clip) << clip.error().message;
    EXPECT_NEAR(clip.value()->length(), 0.5, 1e-3);
}

}  // namespace
}  // namespace engine
