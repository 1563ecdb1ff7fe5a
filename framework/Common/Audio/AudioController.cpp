/*
 * Plays one-shot effects and a background track through static calls that act on the published
 * controller. Clips are found by key: the Add methods fill two dictionaries, PlaySound and
 * PlayAmbient turn an id and a random variant into a key, and the keyed PlayFx and PlayBG look it
 * up and ignore an unknown one. Background requests end in ImplPlayBG, which either starts _currBG
 * directly or starts _nextBG silent and lets CoroutineCrossFade exchange the two.
 */
#include "framework/Common/Audio/AudioController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/Tools/QorPlayerPrefs.h"

namespace Qor::Common {

void AudioController::Initialize() {
    // Published here, before the singleton does it, so a subclass's set-up can register clips.
    s_instance = engine::Ref<AudioController>(this);
    _dictAudioFx.clear();
    _dictAudioFx.reserve(64);
    _dictAudioLoop.clear();
    _dictAudioLoop.reserve(32);
    for (auto& source : _audioSources) {
        source = gameObject()->AddComponent<engine::AudioSource>();
        source->setLoop(true);
    }
    // These two references trade places after a fade, while _audioSources keeps its order and
    // serves to reach both sources whatever their role.
    _currBG = _audioSources[0];
    _nextBG = _audioSources[1];
}

// An id without variants gives 0, so its clip has to be registered under the key of variant 0.
int AudioController::RandomVariant(int count) { return count > 0 ? engine::Random::Range(0, count) : 0; }

void AudioController::PlaySound(SoundID id) {
    // A disabled controller is silent, as one that does not exist.
    if (id == SoundID::Invalid || !QorPlayerPrefs::GetBool(kPrefSoundFx, true) || !Instance() || !Instance()->enabled())
        return;
    PlayFx(ClipKey(static_cast<int>(id), RandomVariant(VariantCount(id))));
}

void AudioController::PlayFx(int uid) {
    AudioController* c = Instance();
    if (!c || !c->AudioSourceFx) return;
    // Looked up with find, since operator[] would leave a null entry behind for an unregistered
    // key.
    auto it = c->_dictAudioFx.find(uid);
    if (it == c->_dictAudioFx.end() || !it->second) return;
    c->AudioSourceFx->PlayOneShot(it->second);
}

void AudioController::PlayFx(const engine::AudioClipPtr& clip) {
    AudioController* c = Instance();
    if (!c || !clip || !c->AudioSourceFx || !QorPlayerPrefs::GetBool(kPrefSoundFx, true)) return;
    c->AudioSourceFx->PlayOneShot(clip);
}

// Does not read the effects preference, so a background can start while effects are switched off.
void AudioController::PlayAmbient(LoopID id, bool looping) {
    if (!Instance()) return;
    PlayBG(ClipKey(static_cast<int>(id), RandomVariant(VariantCount(id))), looping);
}

void AudioController::PlayBG(int uid, bool looping) {
    AudioController* c = Instance();
    if (!c) return;
    auto it = c->_dictAudioLoop.find(uid);
    if (it == c->_dictAudioLoop.end() || !it->second) return;
    c->ImplPlayBG(it->second, looping);
}

void AudioController::PlayBG(const engine::AudioClipPtr& clip, bool looping) {
    if (AudioController* c = Instance(); c && clip) c->ImplPlayBG(clip, looping);
}

void AudioController::ImplPlayBG(const engine::AudioClipPtr& clip, bool looping) {
    if (!_currBG || !_nextBG) return;
    _looping = looping;
    if (_currBG->isPlaying() || _nextBG->isPlaying()) {
        // One fade at a time: two would both step the volumes and swap the sources twice.
        if (_fade.IsRunning()) StopCoroutine(_fade);
        // This source may still be playing the track of the fade just stopped; that track is
        // dropped and the new one begins silent.
        _nextBG->setClip(clip);
        _nextBG->setVolume(0.0f);
        _nextBG->setLoop(looping);
        _nextBG->Play();
        _fade = StartCoroutine(CoroutineCrossFade());
        return;
    }
    // The loop mode goes on before Play, which starts the voice with it.
    _currBG->setClip(clip);
    _currBG->setLoop(looping);
    _currBG->setVolume(_BGVolume);
    _currBG->Play();
}

// Moves both volumes by 0.1 a frame, and the last step lands exactly on its end value instead of
// passing it. With _BGVolume and the old track at 0.25, the old one goes 0.15, 0.05, 0 and the new
// one 0.1, 0.2, 0.25. At volume 0 the loop is skipped and the sources change at once.
engine::Routine AudioController::CoroutineCrossFade() {
    while (_currBG && _nextBG && _currBG->volume() > 0.0f) {
        const float cur = _currBG->volume();
        _currBG->setVolume(cur <= 0.1f ? 0.0f : cur - 0.1f);
        const float next = _nextBG->volume();
        _nextBG->setVolume(_BGVolume - next <= 0.1f ? _BGVolume : next + 0.1f);
        co_await engine::NextFrame{};
    }
    if (!_currBG || !_nextBG) co_return;
    // After the swap _nextBG is the faded-out source, so the Stop below silences the old track and
    // frees that source for the next change.
    std::swap(_currBG, _nextBG);
    _nextBG->Stop();
}

void AudioController::StopBG() {
    if (AudioController* c = Instance(); c && c->_currBG) c->_currBG->Stop();
}

bool AudioController::IsBGPlaying() {
    AudioController* c = Instance();
    return c && c->_currBG && c->_currBG->isPlaying();
}

// Reports the mode last asked for, not the state of a source, so StopBG does not change it.
bool AudioController::IsBGLooping() {
    AudioController* c = Instance();
    return c && c->_looping;
}

void AudioController::SetBGVolume(float volume) {
    AudioController* c = Instance();
    if (!c) return;
    // Kept as well as applied, because ImplPlayBG and the fade take their target volume from it.
    c->_BGVolume = volume;
    for (auto& source : c->_audioSources)
        if (source) source->setVolume(volume);
}

void AudioController::AddAudioFxClip(int uid, const engine::AudioClipPtr& clip) {
    if (AudioController* c = Instance(); c && clip) c->_dictAudioFx[uid] = clip;
}

// Loops have a dictionary of their own because a SoundID and a LoopID can share a number and so a
// key.
void AudioController::AddAudioLoopClip(int uid, const engine::AudioClipPtr& clip) {
    if (AudioController* c = Instance(); c && clip) c->_dictAudioLoop[uid] = clip;
}

}  // namespace Qor::Common
