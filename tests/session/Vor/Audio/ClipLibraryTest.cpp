// The game's clip library: the variants of a member become files "_01" onwards and keys
// value × 100 + index, a missing file is skipped, and the game's controller registers every
// sound and loop of the built-in resources, the last members included.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessHost.h"
#include "session/Vor/Audio/AudioClipLibrary.h"
#include "session/Vor/Audio/Vor_AudioController.h"

namespace {

using Qor::Common::SoundEntry;

/// A short silent mono WAV (16-bit, 8 kHz).
std::string SilentWav() {
    const std::uint32_t samples = 800, data = samples * 2;
    std::string w = "RIFF";
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) w.push_back(static_cast<char>(v >> (8 * i))); };
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    w += "data";
    u32(data);
    w.append(data, '\0');
    return w;
}

class ClipLibrary : public ::testing::Test {
protected:
    void SetUp() override { engine::RegisterAudioTypes(); }
    engine::testing::HeadlessHost host;
    engine::testing::TempDir dir;
};

TEST_F(ClipLibrary, TwelveVariantsGiveFilesOneToTwelveUnderTheirKeysAndMissingFilesAreSkipped) {
    for (int i = 1; i <= 12; ++i) {
        if (i == 5) continue;  // one variant without its file
        char name[32];
        std::snprintf(name, sizeof name, "Bells/Chime_%02d.wav", i);
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Audio/Single" / name, SilentWav()));
    }
    engine::assets::Resources::SetRoot(dir.path());
    const SoundEntry members[] = {{0, "Invalid", ""}, {7, "Bells_Chime", "12"}, {9, "Bells_Gone", "2"}};
    std::map<int, std::string> registered;
    const int count = AudioClipLibrary::Load(members, Qor::Common::kSingleClipFolder,
                                             [&](int uid, const engine::AudioClipPtr& clip) { registered[uid] = clip->name(); });

    std::map<int, std::string> expected;
    for (int i = 0; i < 12; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "Audio/Single/Bells/Chime_%02d", i + 1);
        if (i != 4) expected[700 + i] = name;
    }
    EXPECT_EQ(registered, expected);
    EXPECT_EQ(count, 11);
}

TEST_F(ClipLibrary, TheGameControllerRegistersEverySoundAndLoopOfTheBuiltInResources) {
    const std::filesystem::path root = std::filesystem::path(VOR_SOURCE_DIR) / "resources";
    engine::assets::Resources::SetRoot(root);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Audio"))
        if (entry.is_regular_file() && (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg")) ++files;

    engine::GameObject* go = engine::GameObject::Create("AppRoot");
    auto* fx = go->AddComponent<engine::AudioSource>();
    // The effect source is set before the controller wakes, as the scene file does.
    go->SetActive(false);
    auto* audio = go->AddComponent<Vor_AudioController>();
    audio->AudioSourceFx = fx;
    go->SetActive(true);
    EXPECT_EQ(audio->registeredClips(), files);
    EXPECT_GT(files, 0);

    // The last effect and the last loop: registered, although their values lie past the count of
    // members.
    Vor_AudioController::PlayFx(Qor::Common::ClipKey(static_cast<int>(Qor::Common::SoundID::UI_UISlideOut), 0));
    Vor_AudioController::PlayAmbient(Qor::Common::LoopID::Ambient_Transition, true);
    host.Step(1);
    std::vector<std::string> played;
    for (const auto& call : host.audio().calls())
        if (call.op == "Play") played.push_back(call.clip);
    EXPECT_EQ(played, (std::vector<std::string>{"Audio/Single/UI/UISlideOut_01", "Audio/Loop/Ambient/Transition_01"}));

    Vor_AudioController::StopAmbient();
    EXPECT_FALSE(Vor_AudioController::IsBGPlaying());
}

}  // namespace
