#pragma once
// The SDL2_mixer backend. Works with any SDL audio driver, "dummy" included (sound is mixed at
// the normal pace and thrown away). Scheduled starts are taken on the first frame whose audio
// clock has reached them, so they are exact to a frame.

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct SdlAudioDef {
    int frequency = 48000;  ///< Hz
    int channels = 32;      ///< voices that can sound at once
    int bufferFrames = 1024;
};

class SdlAudio final : public AudioBackend {
public:
    /// Opens the audio device; only one may be open at a time.
    static Result<std::unique_ptr<SdlAudio>> Open(SdlAudioDef def = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// SDL's audio driver, e.g. "pulseaudio", "dummy".
    std::string_view name() const override { return driver_; }
    double dspTime() const override;
    VoiceId Play(const AudioClipPtr& clip, const VoiceDef& def) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void PlayMusic(const AudioClipPtr& clip, float fadeInSeconds, bool loop, float volume) override;
    void StopMusic(float fadeOutSeconds) override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    void Update() override;

private:
    struct Voice {
        AudioClipPtr clip;  ///< kept alive while it sounds
        VoiceDef def;
        int channel = -1;   ///< -1 while waiting for its start
        unsigned generation = 0;
        bool paused = false;
    };
    SdlAudio(std::string driver, int frequency, int channels);
    Mix_Chunk* Decode(const AudioClip& clip);
    void Start(VoiceId id, Voice& v);
    bool Sounding(const Voice& v) const;

    std::string driver_;
    int frequency_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    Mix_Music* music_ = nullptr;
    AudioClipPtr musicClip_;  ///< the music streams from these bytes

public:
    struct Chunks;

private:
    std::shared_ptr<Chunks> chunks_;
};

}  // namespace engine
