/*
 * Drives one main voice and a list of one-shot voices through whichever backend AudioSystem
 * currently holds. Play and PlayScheduled both go through Begin, which replaces the main voice,
 * while PlayOneShot adds voices beside it. A voice id of 0 means there is no voice, so calls on
 * the main voice test it first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

// The voice ids stay behind; with them, stopping the copy would silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

AudioSource::~AudioSource() = default;

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves its sound running.
    if (clip == clip_) return;
    if (auto* b = AudioSystem::backend(); b && voice_) b->Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // One-shots already sounding keep the volume they began with.
    if (auto* b = AudioSystem::backend(); b && voice_) b->SetVolume(voice_, volume_);
}

void AudioSource::Begin(double startAt) {
    AudioBackend* b = AudioSystem::backend();
    if (!b || !clip_ || !isActiveAndEnabled()) return;
    if (voice_) b->Stop(voice_);
    voice_ = b->Play(clip_, VoiceDef{volume_, loop_, startAt});
}

void AudioSource::Play() { Begin(-1.0); }
// A negative start means "at once" to Begin, so -0.2 is raised to 0.0 and stays a clock time.
void AudioSource::PlayScheduled(double dspTime) { Begin(std::max(0.0, dspTime)); }

void AudioSource::Stop() {
    AudioBackend* b = AudioSystem::backend();
    if (!b) return;
    if (voice_) b->Stop(voice_);
    voice_ = 0;
    for (VoiceId v : oneShots_) b->Stop(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (auto* b = AudioSystem::backend(); b && voice_) b->Pause(voice_);
}

void AudioSource::UnPause() {
    if (auto* b = AudioSystem::backend(); b && voice_) b->Resume(voice_);
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = AudioSystem::backend();
    return b && voice_ && b->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioBackend* b = AudioSystem::backend();
    if (!b || !clip || !isActiveAndEnabled()) return;
    // Finished one-shots are dropped here, so the list stays as long as what sounds.
    std::erase_if(oneShots_, [b](VoiceId v) { return !b->IsPlaying(v); });
    // Volume 0.5 with scale 3 gives 1.5, clamped to 1. An id of 0 means nothing started and is not
    // kept.
    if (VoiceId v = b->Play(clip, VoiceDef{std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false, -1.0})) oneShots_.push_back(v);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
