/*
 * Loads a save's cover, song and lyrics from local files through the engine's web requests. The
 * three routines share one path: check the file, request its URL, wait, decode, store the value
 * with its URL, then raise the event. Any failure ends the routine silently, leaving the earlier
 * value in place and raising no event.
 */
#include "services/samples/GameSaveSample.h"

#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Succeeded(const engine::net::WebRequest& request) {
    return request.result() == engine::net::RequestResult::Success;
}
}  // namespace

std::string GameSaveSample::GameDataSample::FileUrl(const std::string& path) {
    const std::string absolute = std::filesystem::absolute(path).generic_string();
    return "file:///" + (absolute.starts_with('/') ? absolute.substr(1) : absolute);
}

// Both parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the wait.
engine::Routine GameSaveSample::GameDataSample::LoadCover(std::shared_ptr<GameDataSample> self, std::string path) {
    if (!self || !Exists(path)) co_return;
    const std::string url = FileUrl(path);
    auto request = engine::net::WebRequest::Send({.url = url});
    co_await request;
    if (!Succeeded(*request)) co_return;
    auto texture = engine::Texture::FromBytes(request->bytes(), fs::path(path).filename().string());
    if (!texture) co_return;
    // The value is stored before the event, since listeners read it back from the data.
    self->m_AlbumCover = {std::move(texture).value(), url};
    self->onAlbumCoverUpdated.Invoke();
}

engine::Routine GameSaveSample::GameDataSample::LoadSong(std::shared_ptr<GameDataSample> self, std::string path) {
    if (!self || !Exists(path)) co_return;
    const std::string url = FileUrl(path);
    auto request = engine::net::WebRequest::Send({.url = url});
    co_await request;
    if (!Succeeded(*request)) co_return;
    const auto bytes = request->bytes();
    // The clip is given its own copy of the bytes, separate from the request's buffer.
    auto clip = engine::AudioClip::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                             fs::path(path).filename().string());
    if (!clip) co_return;
    self->m_Song = {std::move(clip).value(), url};
    self->onSongUpdated.Invoke();
}

engine::Routine GameSaveSample::GameDataSample::LoadLyrics(std::shared_ptr<GameDataSample> self, std::string path) {
    if (!self || !Exists(path)) co_return;
    const std::string url = FileUrl(path);
    auto request = engine::net::WebRequest::Send({.url = url});
    co_await request;
    if (!Succeeded(*request)) co_return;
    // Copies the text into a string, so the lyrics do not depend on the request, which is released
    // when the routine ends.
    self->m_Lyrics = {std::string(request->text()), url};
    self->onLyricsUpdated.Invoke();
}
