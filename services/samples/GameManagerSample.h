#pragma once
// The cloud-save sample: a zipped save kept in the signed-in player's cloud storage through the
// cloud identity's object-storage client. Reading unzips the downloaded archive into its own
// folder under the saves folder and loads the media it holds (".jpg" cover, ".mp3" song, ".txt"
// lyrics) onto the sample's screen. Every storage call starts on the main thread, so the services
// root's cloud identity is never read while sign-out replaces it; without one nothing happens.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "services/samples/GameSaveSample.h"

namespace engine {
class AudioSource;
}
namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::cloud {
struct ObjectSummary;
}
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

class GameManagerSample final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "Game Manager Sample";
    /// Most bytes an archive and its entries may hold together.
    static constexpr std::uint64_t kMaxArchiveBytes = 256ull << 20;
    static void Describe(engine::assets::TypeBuilder<GameManagerSample>& t);
    static void Register();

    std::string pathToSaveFile = "./_TestData/save.zip";
    std::string savesFolder = "./_TestData/saves/";
    engine::Ref<engine::ui::UISprite> albumCover;
    engine::Ref<engine::AudioSource> songPlayer;
    engine::Ref<engine::ui::UILabel> lyricsLabel;
    GameSaveSample sampleSave;

    void WriteSaveFile();
    void ReadSaveFile();
    void DeleteSaveFile();
    void ListSaveFiles();
    void FileSaved() const;
    void FileDeleted() const;
    void DisplaySaveFiles(const std::vector<engine::cloud::ObjectSummary>& objects) const;
    /// Extracts into savesFolder/<the archive's name>, deletes the archive when asked, and starts a
    /// loader per known extension. An archive with an entry that is absolute, holds "..", a
    /// backslash, or lands outside that folder is refused whole (each such entry named in the
    /// log) and nothing is written.
    void UnzipSaveFile(const std::string& downloadedPath, bool deleteAfter);

    void UpdateAlbumCover();
    void UpdateSong();
    void UpdateLyrics();

    /// The files written, in archive order; an error (nothing written) for a refused or unreadable
    /// archive.
    static engine::Result<std::vector<std::filesystem::path>> ExtractArchive(const std::filesystem::path& archive,
                                                                             const std::filesystem::path& folder);

protected:
    void Start() override;
};
