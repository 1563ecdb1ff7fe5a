#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/Files.h"

namespace engine {
namespace {

std::uint32_t U32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
std::uint64_t U64(const std::uint8_t* p) { return U32(p) | static_cast<std::uint64_t>(U32(p + 4)) << 32; }

struct Header {
    int frequency = 0, channels = 0;
    std::uint64_t samples = 0;
};

Result<Header> ReadWav(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    // SDL decodes every WAV encoding it knows (PCM, float, ADPCM) without an audio device.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len))
        return MakeError(name + ": not a readable WAV file (" + SDL_GetError() + ")");
    SDL_FreeWAV(buf);
    const int frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) return MakeError(name + ": WAV header has no rate or channels");
    return Header{spec.freq, spec.channels, len / static_cast<std::uint64_t>(frameBytes)};
}

Result<Header> ReadOgg(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    // First page: the Vorbis identification packet ("\x01vorbis", version, channels, rate).
    const std::size_t n = bytes.size();
    if (n < 28) return MakeError(name + ": Ogg file too short");
    const std::size_t segments = bytes[26];
    const std::size_t packet = 27 + segments;
    if (packet + 16 > n || std::memcmp(&bytes[packet], "\x01vorbis", 7) != 0)
        return MakeError(name + ": not an Ogg Vorbis file");
    Header h;
    h.channels = bytes[packet + 11];
    h.frequency = static_cast<int>(U32(&bytes[packet + 12]));
    if (h.channels <= 0 || h.frequency <= 0) return MakeError(name + ": Vorbis header has no rate or channels");
    // The last page's granule position is the number of sample frames.
    for (std::size_t i = n - 27 + 1; i-- > 0;) {
        if (std::memcmp(&bytes[i], "OggS", 4) == 0) {
            h.samples = U64(&bytes[i + 6]);
            return h;
        }
    }
    return MakeError(name + ": Ogg file has no last page");
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    Result<Header> header = MakeError("");
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0) {
        clip->format_ = AudioFormat::Wav;
        header = ReadWav(bytes, name);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        clip->format_ = AudioFormat::OggVorbis;
        header = ReadOgg(bytes, name);
    } else {
        return MakeError(name + ": not a WAV or Ogg Vorbis file");
    }
    if (!header) return header.error();
    clip->name_ = std::move(name);
    clip->frequency_ = header->frequency;
    clip->channels_ = header->channels;
    clip->samples_ = header->samples;
    clip->bytes_ = std::move(bytes);
    return clip;
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromFile(const std::filesystem::path& path) {
    auto bytes = files::ReadBytes(path);
    if (!bytes) return bytes.error();
    return FromBytes(std::move(*bytes), path.string());
}

}  // namespace engine
