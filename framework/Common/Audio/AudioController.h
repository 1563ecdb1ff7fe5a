#pragma once
// AudioController: the scene's sound player. Effects are one-shots on one effect source, picked
// by SoundID with a random variant; the background is one of two looping sources that cross-fade
// (ten volume steps of 0.1, one a frame) when the track changes. The clips are registered by the
// game's loader. Every static operation does nothing without a controller.

#include <unordered_map>

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/Common/Audio/SoundID.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

class AudioController : public SingletonBehaviour<AudioController> {
public:
    static constexpr const char* kPrefSoundFx = "PREF_SOUNDFX";

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("AudioSourceFx", &AudioController::AudioSourceFx);
    }

    /// A random variant of `id`, when it is not Invalid and "PREF_SOUNDFX" is on.
    static void PlaySound(SoundID id);
    /// The effect clip of that key as a one-shot; does not read the preference.
    static void PlayFx(int uid);
    /// A clip as a one-shot, when "PREF_SOUNDFX" is on.
    static void PlayFx(const engine::AudioClipPtr& clip);
    /// A random variant of `id` as the background (PlayBG).
    static void PlayAmbient(LoopID id, bool looping);
    static void PlayBG(int uid, bool looping);
    /// Starts a background clip; cross-fades when a background source plays. A cross-fade asked
    /// for while one runs replaces it.
    static void PlayBG(const engine::AudioClipPtr& clip, bool looping);
    static void StopBG();
    static bool IsBGPlaying();
    static bool IsBGLooping();
    /// Sets both background sources at once (and the target of fade-ins).
    static void SetBGVolume(float volume);
    /// Registers a clip under a key, replacing an earlier one; a null clip is ignored.
    static void AddAudioFxClip(int uid, const engine::AudioClipPtr& clip);
    static void AddAudioLoopClip(int uid, const engine::AudioClipPtr& clip);

    /// The published controller, or null.
    static AudioController* Instance() { return s_instance.get(); }

    engine::Ref<engine::AudioSource> AudioSourceFx;

    /// Test and diagnostics reads: the background source now heard and the one faded in.
    engine::AudioSource* currentBG() const { return _currBG.get(); }
    engine::AudioSource* nextBG() const { return _nextBG.get(); }
    bool IsCrossFading() const { return _fade.IsRunning(); }

protected:
    void Initialize() override;

private:
    void ImplPlayBG(const engine::AudioClipPtr& clip, bool looping);
    engine::Routine CoroutineCrossFade();
    static int RandomVariant(int count);

    engine::Ref<engine::AudioSource> _audioSources[2];
    engine::Ref<engine::AudioSource> _currBG, _nextBG;
    bool _looping = false;
    std::unordered_map<int, engine::AudioClipPtr> _dictAudioFx;
    std::unordered_map<int, engine::AudioClipPtr> _dictAudioLoop;
    float _BGVolume = 1.0f;
    engine::RoutineHandle _fade;
};

}  // namespace Qor::Common
