#pragma once
// Sound clips from WAV or Ogg Vorbis files. A clip keeps its encoded bytes (a backend decodes or
// streams them) and knows its length without any backend, from the file's own header.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

enum class AudioFormat { Wav, OggVorbis };

namespace detail {
/// A backend's decoded copy of a clip; the backend that made it is `owner`.
struct ClipUpload {
    virtual ~ClipUpload() = default;
    const void* owner = nullptr;
};
}  // namespace detail

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// Reads the header (format, rate, channels, length); the format is told by the bytes.
    static Result<std::shared_ptr<AudioClip>> FromBytes(std::vector<std::uint8_t> bytes, std::string name);
    static Result<std::shared_ptr<AudioClip>> FromFile(const std::filesystem::path& path);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    AudioFormat format() const { return format_; }
    /// Seconds.
    double length() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Sample frames (one per channel group).
    std::uint64_t samples() const { return samples_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    /// Backend use: the decoded copy made by `owner`, or null.
    detail::ClipUpload* upload(const void* owner) const {
        return upload_ && upload_->owner == owner ? upload_.get() : nullptr;
    }
    void setUpload(std::unique_ptr<detail::ClipUpload> upload) const { upload_ = std::move(upload); }

private:
    AudioClip() = default;
    std::string name_;
    AudioFormat format_ = AudioFormat::Wav;
    int frequency_ = 0;
    int channels_ = 0;
    std::uint64_t samples_ = 0;
    std::vector<std::uint8_t> bytes_;
    mutable std::unique_ptr<detail::ClipUpload> upload_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
