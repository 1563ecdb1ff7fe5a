#pragma once
// A sound on a game object: a clip with a volume and a loop flag, played, stopped, paused, played
// once over itself (one-shots) or started at an audio-clock time. Disabling or destroying the
// source stops everything it plays. Without an audio system every call is a no-op.

#include "engine/audio/AudioBackend.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    /// A copy has the settings but plays nothing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    /// Changing the clip stops what the source plays.
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    /// Clamped to 0..1; applies to what is playing.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    /// Plays the clip from its start (stopping what the clip played before; not one-shots).
    void Play();
    /// Starts the clip at an audio-clock time (AudioSettings::dspTime).
    void PlayScheduled(double dspTime);
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// The clip is playing, paused, or waiting for its scheduled start.
    bool isPlaying() const;
    /// Plays `clip` once at this source's volume × `volumeScale`, over whatever plays.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    void OnDisable() override;

    /// File fields: clip (a resource path), volume, loop.
    static void Describe(assets::TypeBuilder<AudioSource>& t);

protected:
    void OnDestroy() override;

private:
    void Begin(double startAt);

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
