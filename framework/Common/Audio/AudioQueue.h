#pragma once
// AudioQueue: plays clips back to back on the audio clock. Each clip is scheduled about one
// second ahead on one of two sources in turn, so consecutive clips join without a gap.

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Qor::Common {

class AudioQueue : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<AudioQueue>& t) {
        t.Field("BPM", &AudioQueue::BPM).Field("BeatsPerSegment", &AudioQueue::BeatsPerSegment);
    }

    engine::Event<> ClipChanged;
    float BPM = 140.0f;
    int BeatsPerSegment = 16;
    bool Running = false;

    /// Puts a clip into the slot scheduled next, unless that slot's source is playing.
    void SetNextClip(const engine::AudioClipPtr& clip);
    const engine::AudioClipPtr& CurrentClip() const { return _clips[1 - _flip]; }
    const engine::AudioClipPtr& StagedClip() const { return _clips[_flip]; }
    void Pause();
    void Resume();

    void Start() override;
    void Update() override;

private:
    engine::Routine CoroutineStopAfter(float seconds);

    engine::AudioClipPtr _clips[2];
    double _nextEventTime = 0.0;
    int _flip = 0;
    engine::Ref<engine::AudioSource> _audioSources[2];
};

}  // namespace Qor::Common
