#pragma once
// The record of the cloud-save sample: the game's name (the upload's title), the zip to upload,
// and the media loaded from an unzipped save (a cover picture, a song, lyrics), each with the
// "file:///" address it came from and a change event. Main thread.

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Texture;
}  // namespace engine

class GameSaveSample {
public:
    class GameDataSample {
    public:
        template <class T>
        struct Media {
            T value{};
            std::string url;  ///< the "file:///" address it came from
        };
        Media<std::shared_ptr<engine::Texture>> m_AlbumCover;
        Media<std::shared_ptr<engine::AudioClip>> m_Song;
        Media<std::string> m_Lyrics;
        engine::Event<> onAlbumCoverUpdated;
        engine::Event<> onSongUpdated;
        engine::Event<> onLyricsUpdated;

        /// Each ends without effect when the file is missing or its content cannot be read (an
        /// MP3, which the audio host does not decode, among them).
        static engine::Routine LoadCover(std::shared_ptr<GameDataSample> self, std::string path);
        static engine::Routine LoadSong(std::shared_ptr<GameDataSample> self, std::string path);
        static engine::Routine LoadLyrics(std::shared_ptr<GameDataSample> self, std::string path);
        /// "file://" followed by the absolute path ("file:///" then the path without its root).
        static std::string FileUrl(const std::string& path);
    };

    std::string m_Game = "Velmora Sample Game";
    std::string m_PathToSaveFile;
    std::string m_Description;
    std::chrono::system_clock::time_point m_SaveDateTime = std::chrono::system_clock::now();
    std::shared_ptr<GameDataSample> m_Data = std::make_shared<GameDataSample>();
};
