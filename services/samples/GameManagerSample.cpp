/*
 * Moves one zipped save between the local disk and cloud storage, and shows what the archive
 * holds. Start must run first: it turns the relative paths into full ones and subscribes the three
 * Update methods to the save data. A read goes from the download to UnzipSaveFile and
 * ExtractArchive, then to a loader routine per recognised file; a loader that succeeds stores its
 * result in the shared data and raises the event that runs the matching Update method. The storage
 * callbacks hold a Ref to the component, so an answer that comes after its destruction is dropped.
 */
#include "services/samples/GameManagerSample.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioSource.h"
#include "engine/bundles/Zip.h"
#include "engine/cloud/StorageXml.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/account/AWS/AWSConfiguration.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace fs = std::filesystem;
using VelmoraNet::Foundation::CoreApplication;
using VelmoraNet::Foundation::VelmLogger;

namespace {

// Null when there is no services root, no cloud identity, or one of another type, since
// dynamic_cast also passes null through. Callers ask again for each operation instead of keeping
// the pointer, because sign-out can replace the identity.
VelmoraNet::AWS::AWSConfiguration* CloudStorage() {
    CoreApplication* root = CoreApplication::HasInstance() ? CoreApplication::Instance() : nullptr;
    return root ? dynamic_cast<VelmoraNet::AWS::AWSConfiguration*>(root->awsConfiguration()) : nullptr;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

/// Why an entry name may not be written under the target folder; empty when it may.
std::string Refusal(const std::string& name, const fs::path& folder) {
    if (name.empty()) return "empty name";
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so it is
    // refused before the name is parsed as a path.
    if (name.find('\\') != std::string::npos) return "backslash";
    // The drive form is tested by hand because only Windows paths parse it: "C:x" would count as a
    // plain relative name on other platforms.
    if (name.front() == '/' || (name.size() > 1 && name[1] == ':')) return "absolute";
    const fs::path relative(name);
    if (relative.is_absolute() || relative.has_root_name()) return "absolute";
    // Compares whole components, so "a/../b" is refused while a file called "a..b" passes.
    for (const fs::path& part : relative)
        if (part == "..") return "\"..\"";
    // Both paths are resolved on disk, which follows links in the parts that already exist; a link
    // inside the folder could otherwise lead a plain-looking name elsewhere.
    const fs::path base = fs::weakly_canonical(folder);
    const fs::path target = fs::weakly_canonical(folder / relative);
    // The target is inside when every component of the base matches. With base "/s/save.zip",
    // "/s/save.zip/a.jpg" passes, but "/s/save.zip2/a.jpg" stops at the last component, which a
    // plain string prefix test would miss.
    const auto [end, _] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (end != base.end()) return "outside the target folder";
    return {};
}

}  // namespace

void GameManagerSample::Describe(engine::assets::TypeBuilder<GameManagerSample>& t) {
    t.Field("pathToSaveFile", &GameManagerSample::pathToSaveFile)
        .Field("savesFolder", &GameManagerSample::savesFolder)
        .Field("albumCover", &GameManagerSample::albumCover)
        .Field("songPlayer", &GameManagerSample::songPlayer)
        .Field("lyricsLabel", &GameManagerSample::lyricsLabel)
        .Method("WriteSaveFile", &GameManagerSample::WriteSaveFile)
        .Method("ReadSaveFile", &GameManagerSample::ReadSaveFile)
        .Method("DeleteSaveFile", &GameManagerSample::DeleteSaveFile)
        .Method("ListSaveFiles", &GameManagerSample::ListSaveFiles);
}

void GameManagerSample::Register() {
    engine::assets::Register<GameManagerSample>("GameManagerSample");
}

void GameManagerSample::Start() {
    // The reset must precede the subscriptions below, which attach to this object's m_Data. Giving
    // sampleSave other data later would leave the Update methods listening to the old one.
    sampleSave = GameSaveSample();
    sampleSave.m_Game = "Velmtest";
    const fs::path data = engine::Application::persistentDataPath();
    // With the default value this gives "<data>/_TestData/save.zip", the "./" being folded away.
    // An absolute pathToSaveFile would replace the data folder, as the path operator does.
    sampleSave.m_PathToSaveFile = (data / pathToSaveFile).lexically_normal().string();
    savesFolder = (data / savesFolder).lexically_normal().string();
    sampleSave.m_Data->onAlbumCoverUpdated.Add(this, &GameManagerSample::UpdateAlbumCover);
    sampleSave.m_Data->onSongUpdated.Add(this, &GameManagerSample::UpdateSong);
    sampleSave.m_Data->onLyricsUpdated.Add(this, &GameManagerSample::UpdateLyrics);
}

void GameManagerSample::WriteSaveFile() {
    VelmoraNet::AWS::AWSConfiguration* storage = CloudStorage();
    if (!storage) return;
    engine::Ref<GameManagerSample> self = this;
    // The object key is the bare file name, "save.zip" by default. Reading and deleting derive the
    // same key from pathToSaveFile, so the three must keep using FileName. The header stores the
    // game's name as S3 user metadata.
    storage->UploadObjectToS3Async(sampleSave.m_PathToSaveFile, FileName(sampleSave.m_PathToSaveFile),
                                   [self] { if (self) self->FileSaved(); },
                                   {{"x-amz-meta-title", sampleSave.m_Game}});
}

void GameManagerSample::ReadSaveFile() {
    VelmoraNet::AWS::AWSConfiguration* storage = CloudStorage();
    if (!storage) return;
    engine::Ref<GameManagerSample> self = this;
    // The callback receives the path of a local file, not its content. That file is a temporary
    // copy, hence the request to delete it after unzipping.
    storage->DownloadObjectFromS3Async(FileName(pathToSaveFile), [self](std::string downloaded) {
        if (self) self->UnzipSaveFile(downloaded, true);
    });
}

void GameManagerSample::DeleteSaveFile() {
    VelmoraNet::AWS::AWSConfiguration* storage = CloudStorage();
    if (!storage) return;
    engine::Ref<GameManagerSample> self = this;
    storage->DeleteObjectFromS3Async(FileName(pathToSaveFile), [self] { if (self) self->FileDeleted(); });
}

void GameManagerSample::ListSaveFiles() {
    VelmoraNet::AWS::AWSConfiguration* storage = CloudStorage();
    if (!storage) return;
    engine::Ref<GameManagerSample> self = this;
    storage->ListObjectsFromS3Async([self](std::vector<engine::cloud::ObjectSummary> objects) {
        if (self) self->DisplaySaveFiles(objects);
    });
}

void GameManagerSample::FileSaved() const {
    VelmLogger::Debug(_kModuleName, std::string_view("File has been uploaded on S3 server"));
}

void GameManagerSample::FileDeleted() const {
    VelmLogger::Debug(_kModuleName, std::string_view("File has been deleted from S3 server"));
}

void GameManagerSample::DisplaySaveFiles(const std::vector<engine::cloud::ObjectSummary>& objects) const {
    // Looked up again because the identity may have gone since the listing was requested; the
    // bucket name is then printed empty.
    VelmoraNet::AWS::AWSConfiguration* storage = CloudStorage();
    const std::string bucket = storage ? storage->S3BucketName() : std::string();
    VelmLogger::Debug(_kModuleName, std::to_string(objects.size()) + " file(s) found on S3 bucket '" + bucket + "'");
    for (const engine::cloud::ObjectSummary& object : objects)
        VelmLogger::Debug(_kModuleName, "> " + bucket + "." + object.key + " : " + std::to_string(object.size) + " bytes");
}

// Works in two passes over the entries: the first checks every name and the second writes. Merging
// them would leave files behind when a later name is refused.
engine::Result<std::vector<fs::path>> GameManagerSample::ExtractArchive(const fs::path& archive, const fs::path& folder) {
    auto bytes = engine::files::ReadBytes(archive);
    if (!bytes) return bytes.error();
    auto reader = engine::bundles::ZipReader::Open(
        std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes).value()), kMaxArchiveBytes);
    if (!reader) return reader.error();
    const std::vector<std::string>& names = (*reader)->names();
    // Collects all the refused names instead of stopping at the first, so one error reports the
    // whole set.
    std::string refused;
    for (const std::string& name : names)
        if (const std::string why = Refusal(name, folder); !why.empty()) {
            VelmLogger::Error(_kModuleName, "Refused archive entry \"" + name + "\" (" + why + ")");
            refused += (refused.empty() ? "" : ", ") + name;
        }
    if (!refused.empty()) return engine::MakeError(archive.string() + ": refused entries " + refused);
    std::vector<fs::path> written;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path target = folder / fs::path(names[i]);
        std::error_code ec;
        // Zip marks a folder entry with a trailing slash. It is created but not added to the
        // result, which lists files only.
        if (names[i].ends_with('/')) {
            fs::create_directories(target, ec);
            continue;
        }
        auto content = (*reader)->Read(i, kMaxArchiveBytes);
        if (!content) return content.error();
        // An archive may hold "a/b.txt" without an entry for "a/", so the parent is created here.
        // The error code is not read; the write that follows reports failure.
        fs::create_directories(target.parent_path(), ec);
        if (auto saved = engine::files::WriteFileAtomic(target, *content); !saved) return saved.error();
        written.push_back(target);
    }
    return written;
}

void GameManagerSample::UnzipSaveFile(const std::string& downloadedPath, bool deleteAfter) {
    std::error_code ec;
    if (!fs::is_regular_file(downloadedPath, ec)) {
        engine::Log::Error("Can't find downloaded file");
        return;
    }
    // The folder takes the archive's full file name, extension included: "x.zip" unpacks into
    // "<savesFolder>/x.zip/".
    const fs::path folder = fs::path(savesFolder) / fs::path(downloadedPath).filename();
    fs::create_directories(folder, ec);
    auto files = ExtractArchive(downloadedPath, folder);
    // Deletion comes before the result is tested, so a refused or unreadable archive is removed
    // too.
    if (deleteAfter) fs::remove(downloadedPath, ec);
    if (!files) {
        VelmLogger::Error(_kModuleName, "The save could not be unzipped: " + files.error().message);
        return;
    }
    // Each loader gets its own share of the data, which keeps it alive if this component is
    // destroyed while files are still loading.
    const std::shared_ptr<GameSaveSample::GameDataSample> data = sampleSave.m_Data;
    for (const fs::path& file : *files) {
        const std::string extension = file.extension().string();
        // The match is case-sensitive: ".JPG" is extracted but not loaded. With two ".jpg" files
        // both loaders run, and the last to finish sets the cover.
        if (extension == ".jpg")
            CoreApplication::ExecuteCoroutine(GameSaveSample::GameDataSample::LoadCover(data, file.string()), true);
        else if (extension == ".mp3")
            CoreApplication::ExecuteCoroutine(GameSaveSample::GameDataSample::LoadSong(data, file.string()), true);
        else if (extension == ".txt")
            CoreApplication::ExecuteCoroutine(GameSaveSample::GameDataSample::LoadLyrics(data, file.string()), true);
    }
}

void GameManagerSample::UpdateAlbumCover() {
    const auto& texture = sampleSave.m_Data->m_AlbumCover.value;
    // Without a texture the sprite already shown stays in place.
    if (!albumCover || !texture) return;
    engine::SpriteDef def;
    def.name = texture->name();
    def.texture = texture;
    // The sprite covers the whole texture: a 512 by 256 cover gives the rectangle 0, 0, 512, 256.
    def.rect = engine::Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    def.pivot = {0.0f, 0.0f};
    albumCover->setSprite(engine::Sprite::Create(std::move(def)));
}

void GameManagerSample::UpdateSong() {
    if (!songPlayer) return;
    // The new clip must be set before Play, which would otherwise start with the previous one.
    songPlayer->setClip(sampleSave.m_Data->m_Song.value);
    songPlayer->Play();
}

void GameManagerSample::UpdateLyrics() {
    if (lyricsLabel) lyricsLabel->setText(sampleSave.m_Data->m_Lyrics.value);
}
