#pragma once
// The audio interface: voices (one playing clip each, started now or at an audio-clock time),
// one music channel with fades, and the audio clock. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  ///< 0 is no voice

struct VoiceDef {
    float volume = 1.0f;  ///< 0..1
    bool loop = false;
    /// Start at this audio-clock time (seconds, see dspTime); below 0: at once.
    double startAt = -1.0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    /// The audio clock: seconds of sound output since the backend opened.
    virtual double dspTime() const = 0;

    /// A new voice; 0 when the clip cannot be played (logged).
    virtual VoiceId Play(const AudioClipPtr& clip, const VoiceDef& def) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Playing, paused or waiting for its scheduled start.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    /// Replaces the music, fading in over `fadeInSeconds` (0: at once).
    virtual void PlayMusic(const AudioClipPtr& clip, float fadeInSeconds, bool loop, float volume) = 0;
    /// Fades the music out over `fadeOutSeconds` (0: stops at once).
    virtual void StopMusic(float fadeOutSeconds) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;

    /// Once a frame: starts scheduled voices that are due and forgets finished ones.
    virtual void Update() = 0;
};

}  // namespace engine
