#pragma once
// CutsceneAudio: the one sound source of a cutscene. `IsPlaying` is the component's own flag: it
// stays true after the clip has ended, until Stop.

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace Qor::Common {

class CutsceneAudio : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<CutsceneAudio>&) {}

    /// Finds the object's audio source, once.
    void Initialize();
    void LoadCutsceneAudio(const engine::AudioClipPtr& clip);
    void Play();
    void Stop();
    bool IsPlaying() const { return _isPlaying; }

    void Start() override { Initialize(); }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    bool _isPlaying = false;
    bool _isInitialized = false;
};

}  // namespace Qor::Common
