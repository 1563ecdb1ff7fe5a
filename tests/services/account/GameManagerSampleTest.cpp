// The cloud-save sample on s3rver: a zipped save uploaded with its title, listed, read back,
// unzipped into its own folder and its picture, lyrics and song loaded onto the sample's screen.

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/bundles/Zip.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/samples/GameManagerSample.h"
#include "tests/services/account/CloudFixture.h"
#include "tools/vor-account-standin/Avatars.h"

namespace account_test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    auto bytes = engine::files::ReadBytes(file);
    EXPECT_TRUE(bytes) << file;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST_F(CloudTest, TheSampleSavesListsAndReadsBackAZipAndLoadsItsMedia) {
    AWSConfiguration* me = Identity();
    ASSERT_NE(me, nullptr);
    engine::GameObject* screen = engine::GameObject::Create("Sample");
    screen->SetActive(false);
    auto* sample = screen->AddComponent<GameManagerSample>();
    sample->albumCover = screen->AddComponent<engine::ui::UISprite>();
    sample->lyricsLabel = screen->AddComponent<engine::ui::UILabel>();
    sample->songPlayer = screen->AddComponent<engine::AudioSource>();
    screen->SetActive(true);
    services.world->Step();
    ASSERT_EQ(fs::path(sample->sampleSave.m_PathToSaveFile), (dir.path() / "_TestData" / "save.zip").lexically_normal());

    // The save: a picture, the lyrics, and the song (the audio host reads WAV and Ogg by content).
    const std::string cover = vor::standin::DrawAvatar(7, dir.path());  // a JPEG picture
    const std::string song = Bytes(VOR_SOURCE_DIR "/resources/Audio/Loop/Ambient/Transition_01.wav");
    auto zip = engine::bundles::WriteZip({{"cover.jpg", cover}, {"lyrics.txt", "over the orchard"}, {"song.mp3", song}});
    ASSERT_TRUE(zip);
    fs::create_directories(fs::path(sample->sampleSave.m_PathToSaveFile).parent_path());
    ASSERT_TRUE(engine::files::WriteFileAtomic(sample->sampleSave.m_PathToSaveFile, std::string(zip->begin(), zip->end())));

    sample->WriteSaveFile();
    ASSERT_TRUE(StepUntil([&] { return services.log().Contains("File has been uploaded on S3 server"); })) << Dump();
    sample->ListSaveFiles();
    ASSERT_TRUE(StepUntil([&] { return services.log().Contains("1 file(s) found on S3 bucket"); })) << Dump();
    EXPECT_TRUE(services.log().Contains("." + me->IdentityId() + "/save.zip : " + std::to_string(zip->size()) + " bytes"));

    sample->ReadSaveFile();
    auto& data = *sample->sampleSave.m_Data;
    ASSERT_TRUE(StepUntil([&] { return data.m_AlbumCover.value && data.m_Song.value && !data.m_Lyrics.value.empty(); }))
        << "cover " << bool(data.m_AlbumCover.value) << ", song " << bool(data.m_Song.value) << ", lyrics \""
        << data.m_Lyrics.value << "\"" << Dump();
    EXPECT_EQ(sample->lyricsLabel->text(), "over the orchard");
    EXPECT_TRUE(data.m_Lyrics.url.starts_with("file:///"));
    EXPECT_EQ(sample->songPlayer->clip(), data.m_Song.value);
    EXPECT_TRUE(sample->albumCover->sprite());
    // Unzipped into a folder of its own under the saves folder; the download itself is gone.
    bool unzipped = false;
    for (const auto& entry : fs::recursive_directory_iterator(sample->savesFolder))
        unzipped = unzipped || entry.path().filename() == "lyrics.txt";
    EXPECT_TRUE(unzipped);

    sample->DeleteSaveFile();
    ASSERT_TRUE(StepUntil([&] { return services.log().Contains("File has been deleted from S3 server"); })) << Dump();
}

}  // namespace
}  // namespace account_test
