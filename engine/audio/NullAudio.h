#pragma once
// A backend that plays nothing and records every call. Its clock is moved by the frame's
// unscaled time (Update) or by Advance, and voices play for their clip's length on that clock,
// so tests can see a scheduled start begin and a sound end.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudio final : public AudioBackend {
public:
    struct Call {
        std::string op;      ///< "Play", "Stop", "Pause", "Resume", "SetVolume", "PlayMusic", "StopMusic", "SetMusicVolume"
        std::string clip;    ///< the clip's name, where the call has one
        VoiceId voice = 0;
        float volume = 0.0f;
        bool loop = false;
        float fadeSeconds = 0.0f;
        double startAt = -1.0;  ///< Play: the scheduled audio-clock time (below 0: at once)
        double clock = 0.0;     ///< the audio clock when the call was made
    };

    std::string_view name() const override { return "null"; }
    double dspTime() const override { return clock_; }
    VoiceId Play(const AudioClipPtr& clip, const VoiceDef& def) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void PlayMusic(const AudioClipPtr& clip, float fadeInSeconds, bool loop, float volume) override;
    void StopMusic(float fadeOutSeconds) override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override { return musicPlaying_; }
    /// Advances the clock by the frame's unscaled time.
    void Update() override;

    /// Moves the clock by `seconds` (voices and fades progress with it).
    void Advance(double seconds);
    const std::vector<Call>& calls() const { return calls_; }
    /// Whether a voice has begun sounding (its scheduled time reached).
    bool HasStarted(VoiceId voice) const;
    float musicVolume() const { return musicVolume_; }
    void ClearCalls() { calls_.clear(); }

private:
    struct Voice {
        double length = 0.0;
        bool loop = false;
        double startAt = 0.0;
        double played = 0.0;  ///< seconds sounded so far
        bool paused = false;
    };
    void Record(Call call);

    std::vector<Call> calls_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    double clock_ = 0.0;
    bool musicPlaying_ = false;
    double musicStopsAt_ = -1.0;  ///< the end of a fade-out under way
    float musicVolume_ = 1.0f;
};

}  // namespace engine
