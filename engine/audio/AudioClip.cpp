/*
 * Makes an AudioClip from WAV or Ogg Vorbis bytes: FromBytes picks a reader by the leading tags,
 * takes rate, channels and length from it, and stores the bytes still encoded. ReadWav lets SDL
 * decode the whole file just to measure it; ReadOgg has libvorbisfile read the same bytes through
 * a MemoryStream. When a reader fails, its error begins with the clip's name and no clip is
 * returned.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/Files.h"

namespace engine {
namespace {


struct Header {
    int frequency = 0, channels = 0;
    // Counted per channel: one stereo pair is one sample.
    std::uint64_t samples = 0;
};

Result<Header> ReadWav(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    // SDL decodes every WAV encoding it knows (PCM, float, ADPCM) without an audio device.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close rw, also when loading fails, so no path closes it here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len))
        return MakeError(name + ": not a readable WAV file (" + SDL_GetError() + ")");
    SDL_FreeWAV(buf);
    const int frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) return MakeError(name + ": WAV header has no rate or channels");
    // With 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 decoded bytes give 44100
    // samples.
    return Header{spec.freq, spec.channels, len / static_cast<std::uint64_t>(frameBytes)};
}

// libvorbisfile reads from memory through these callbacks.
struct MemoryStream {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

std::size_t ReadStream(void* out, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    const std::size_t want = size * count;
    // The position never passes the end, as SeekStream refuses such targets and reads stop there,
    // so the subtraction cannot wrap. At the end n is 0, which tells the decoder that the stream
    // is over.
    const std::size_t n = std::min(want, s->bytes->size() - s->at);
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
    return size == 0 ? 0 : n / size;
}

int SeekStream(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(s->bytes->size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at) : size;
    const ogg_int64_t to = base + offset;
    // A refused seek leaves the position as it was.
    if (to < 0 || to > size) return -1;
    s->at = static_cast<std::size_t>(to);
    return 0;
}

long TellStream(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

Result<Header> ReadOgg(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    // The length is the stream's last granule position, as the decoder finds it (a backward
    // search for "OggS" could stop inside packet data).
    MemoryStream stream{&bytes};
    // The null is the close callback: the bytes belong to the caller and the stream is a local, so
    // there is nothing to close.
    const ov_callbacks callbacks{ReadStream, SeekStream, nullptr, TellStream};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return MakeError(name + ": not an Ogg Vorbis file");
    Header h;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t samples = ov_pcm_total(&file, -1);
    // info points into the decoder's state, so its values are copied before ov_clear frees it.
    if (info) {
        h.channels = info->channels;
        h.frequency = static_cast<int>(info->rate);
    }
    ov_clear(&file);
    if (h.channels <= 0 || h.frequency <= 0) return MakeError(name + ": Vorbis header has no rate or channels");
    if (samples < 0) return MakeError(name + ": Ogg file has no readable length");
    h.samples = static_cast<std::uint64_t>(samples);
    return h;
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    Result<Header> header = MakeError("");
    // The size is tested first, so the comparisons stay inside the buffer; the "WAVE" tag fills
    // bytes 8 to 11.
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
    // Moved only after the reader is done, since it works on this same buffer.
    clip->bytes_ = std::move(bytes);
    return clip;
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromFile(const std::filesystem::path& path) {
    auto bytes = files::ReadBytes(path);
    if (!bytes) return bytes.error();
    return FromBytes(std::move(*bytes), path.string());
}

}  // namespace engine
