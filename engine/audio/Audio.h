#pragma once
// The audio system (hooks a backend into the frame loop), the audio clock and the music channel.

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class AudioSystem {
public:
    /// Updates the backend in `world`'s Input phase until destroyed; becomes the current one.
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The current backend, or null without an audio system.
    static AudioBackend* backend();
    AudioBackend& get() { return *backend_; }

private:
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    World::HookId hook_ = 0;
};

class AudioSettings {
public:
    /// The audio clock in seconds; 0 without an audio system.
    static double dspTime();
};

/// One music channel; neutral without an audio system.
class Music {
public:
    /// Replaces the music, fading it in over `fadeInSeconds`.
    static void Play(const AudioClipPtr& clip, float fadeInSeconds = 0.0f, bool loop = true);
    /// Fades the music out over `fadeOutSeconds` (0: stops at once).
    static void Stop(float fadeOutSeconds = 0.0f);
    static float volume();
    /// 0..1, for the music now and later.
    static void setVolume(float volume);
    static bool isPlaying();
};

}  // namespace engine
