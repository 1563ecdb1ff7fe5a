/*
 * Plays clips on SDL_mixer channels and keeps a table from voice ids to channels. Play decodes the
 * clip and starts it, or leaves it waiting until Update finds the audio clock has reached its
 * time. The mixer's callbacks only touch atomics: one counts output bytes for the clock, the other
 * bumps a channel's generation when its sound ends. A voice owns its channel only while the
 * generations match, so each operation checks that before touching the channel.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Written on the audio thread, read on the main thread.
constexpr int kMaxChannels = 256;
std::array<std::atomic<unsigned>, kMaxChannels> g_generation{};  ///< bumped when a channel stops
std::atomic<std::uint64_t> g_mixedBytes{0};                        ///< the audio clock, in output bytes
std::atomic<bool> g_open{false};

// Runs inside the mixer, so it only bumps a counter and leaves voices_ to the main thread. The
// release here pairs with the acquire load in Sounding.
void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) g_generation[channel].fetch_add(1, std::memory_order_acq_rel);
}

void OnPostMix(void*, Uint8*, int len) { g_mixedBytes.fetch_add(static_cast<std::uint64_t>(len), std::memory_order_relaxed); }

// Scales 0..1 to the mixer's 0..128 and rounds: 0.7 gives 89.6, plus 0.5 is 90.1, so 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
int Millis(float seconds) { return static_cast<int>(std::max(0.0f, seconds) * 1000.0f + 0.5f); }

}  // namespace

/// Every chunk the mixer decoded: a clip that dies frees its own, the backend frees the rest when
/// it closes (clips may outlive it).
struct SdlAudio::Chunks {
    std::set<Mix_Chunk*> live;
};

namespace {

struct MixUpload final : detail::ClipUpload {
    Mix_Chunk* chunk = nullptr;
    std::weak_ptr<SdlAudio::Chunks> chunks;
    ~MixUpload() override {
        // Frees only if the backend's set still exists and still lists the chunk, so a chunk is
        // freed once, by either the clip or the backend.
        if (auto set = chunks.lock(); set && set->live.erase(chunk)) Mix_FreeChunk(chunk);
    }
};

int g_bytesPerFrame = 4;

}  // namespace

Result<std::unique_ptr<SdlAudio>> SdlAudio::Open(SdlAudioDef def) {
    // The exchange tests and claims the device in one step. Failures below go through `fail`,
    // which gives the claim back.
    if (g_open.exchange(true)) return MakeError("the audio device is already open");
    auto fail = [](std::string what) {
        g_open = false;
        return MakeError(what + ": " + Mix_GetError());
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio could not start");
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(def.frequency, AUDIO_S16SYS, 2, def.bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("the audio device could not be opened");
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // Uses the format the device really got, which may differ from the one requested. 16-bit
    // stereo gives 16 / 8 * 2 = 4 bytes per frame; the floor of 1 keeps dspTime from dividing by
    // zero.
    g_bytesPerFrame = std::max(1, (SDL_AUDIO_BITSIZE(format) / 8) * channels);
    Mix_AllocateChannels(std::clamp(def.channels, 1, kMaxChannels));
    g_mixedBytes = 0;
    Mix_ChannelFinished(OnChannelFinished);
    Mix_SetPostMix(OnPostMix, nullptr);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<SdlAudio>(new SdlAudio(driver ? driver : "sdl", freq, channels));
}

SdlAudio::SdlAudio(std::string driver, int frequency, int)
    : driver_(std::move(driver)), frequency_(frequency), chunks_(std::make_shared<Chunks>()) {}

SdlAudio::~SdlAudio() {
    // Channels and music must be silent before their data is freed, and the callbacks are removed
    // before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    // Chunks still held by clips are freed here, with the mixer; their uploads then do nothing.
    voices_.clear();
    // Clearing the voices may have destroyed clips, which freed their chunks and took them off the
    // list, so the loop meets only those left.
    for (Mix_Chunk* c : chunks_->live) Mix_FreeChunk(c);
    // Expires the uploads' weak pointers; a clip that dies later, such as musicClip_, then frees
    // nothing.
    chunks_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

// Bytes to frames to seconds: 192000 bytes at 4 bytes per frame and 48000 Hz is 1.0. The clock
// moves in whole mixed buffers.
double SdlAudio::dspTime() const {
    return frequency_ > 0 ? static_cast<double>(g_mixedBytes.load(std::memory_order_relaxed)) / g_bytesPerFrame / frequency_
                          : 0.0;
}

Mix_Chunk* SdlAudio::Decode(const AudioClip& clip) {
    // A new backend could lie at the address of an old one, so the owner alone proves too little;
    // the chunk set must be the same too.
    if (auto* up = static_cast<MixUpload*>(clip.upload(this)); up && up->chunks.lock() == chunks_) return up->chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    // The 1 hands the stream to the mixer to close, on failure as well.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Error("Audio clip \"" + clip.name() + "\" could not be decoded: " + Mix_GetError());
        return nullptr;
    }
    auto up = std::make_unique<MixUpload>();
    up->owner = this;
    up->chunk = chunk;
    up->chunks = chunks_;
    chunks_->live.insert(chunk);
    clip.setUpload(std::move(up));
    return chunk;
}

// Decodes even when the start is later, so a bad clip returns 0 at once and a scheduled start has
// its sound ready. If no channel is free, the id is still returned but reads as not playing.
VoiceId SdlAudio::Play(const AudioClipPtr& clip, const VoiceDef& def) {
    if (!clip || !Decode(*clip)) return 0;
    const VoiceId id = nextVoice_++;
    Voice& v = voices_[id];
    v.clip = clip;
    v.def = def;
    if (def.startAt < 0.0 || def.startAt <= dspTime()) Start(id, v);
    return id;
}

// On failure this erases the voice, so callers must not use `v` afterwards.
void SdlAudio::Start(VoiceId id, Voice& v) {
    Mix_Chunk* chunk = Decode(*v.clip);
    const int channel = chunk ? Mix_PlayChannel(-1, chunk, v.def.loop ? -1 : 0) : -1;
    if (channel < 0 || channel >= kMaxChannels) {
        Log::Warning("Audio clip \"" + v.clip->name() + "\" could not start: " + Mix_GetError());
        voices_.erase(id);
        return;
    }
    v.channel = channel;
    v.generation = g_generation[channel].load(std::memory_order_acquire);
    Mix_Volume(channel, MixVolume(v.def.volume));
    // A voice paused while it waited takes its channel at its due time but stays silent until
    // Resume.
    if (v.paused) Mix_Pause(channel);
}

// Once a channel ends, its count moves on, so a voice that began at 7 no longer matches 8 even if
// another sound now uses that channel.
bool SdlAudio::Sounding(const Voice& v) const {
    return v.channel >= 0 && g_generation[v.channel].load(std::memory_order_acquire) == v.generation;
}

void SdlAudio::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (Sounding(it->second)) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void SdlAudio::Pause(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = true;
    if (Sounding(it->second)) Mix_Pause(it->second.channel);
}

void SdlAudio::Resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = false;
    if (Sounding(it->second)) Mix_Resume(it->second.channel);
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Kept in the definition so a waiting voice starts at the new volume.
    it->second.def.volume = volume;
    if (Sounding(it->second)) Mix_Volume(it->second.channel, MixVolume(volume));
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.channel < 0 || Sounding(it->second));
}

void SdlAudio::PlayMusic(const AudioClipPtr& clip, float fadeInSeconds, bool loop, float volume) {
    Mix_HaltMusic();  // freeing music that fades out would wait for the fade
    // The old music reads from the old clip's bytes, so it is freed before musicClip_ lets go of
    // them.
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicClip_ = clip;
    if (!clip) return;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_) {
        Log::Error("Music \"" + clip->name() + "\" could not be opened: " + Mix_GetError());
        musicClip_.reset();
        return;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_FadeInMusic(music_, loop ? -1 : 1, Millis(fadeInSeconds)) != 0)
        Log::Error("Music \"" + clip->name() + "\" could not start: " + Mix_GetError());
}

void SdlAudio::StopMusic(float fadeOutSeconds) {
    if (!Mix_PlayingMusic()) return;
    // A return of 0 means no fade began, so the music is halted instead.
    if (fadeOutSeconds <= 0.0f || Mix_FadeOutMusic(Millis(fadeOutSeconds)) == 0) Mix_HaltMusic();
}

void SdlAudio::SetMusicVolume(float volume) { Mix_VolumeMusic(MixVolume(volume)); }

bool SdlAudio::IsMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlAudio::Update() {
    const double now = dspTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.channel < 0 && v.def.startAt <= now) {
            // Start may erase this entry, so the iterator moves on first; erasing from a map
            // leaves other iterators valid.
            const VoiceId id = it->first;
            ++it;
            Start(id, voices_[id]);  // may erase the voice when no channel is free
            continue;
        }
        // Finished voices are forgotten; their ids then read as not playing.
        if (v.channel >= 0 && !Sounding(v)) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
