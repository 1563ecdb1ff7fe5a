/*
 * Drives the AudioSource on its own object for a cutscene. Each method first calls Initialize, so
 * no set-up call is needed beforehand.
 */
#include "framework/Common/Audio/CutsceneAudio.h"

#include "engine/core/GameObject.h"

namespace Qor::Common {

void CutsceneAudio::Initialize() {
    if (_isInitialized) return;
    _audioSource = GetComponent<engine::AudioSource>();
    // Set even when no source was found: the lookup is not repeated, and later calls skip the
    // source.
    _isInitialized = true;
}

void CutsceneAudio::LoadCutsceneAudio(const engine::AudioClipPtr& clip) {
    Initialize();
    if (_audioSource) _audioSource->setClip(clip);
}

void CutsceneAudio::Play() {
    Initialize();
    if (_audioSource) _audioSource->Play();
    _isPlaying = true;
}

void CutsceneAudio::Stop() {
    Initialize();
    if (_audioSource) _audioSource->Stop();
    _isPlaying = false;
}

void CutsceneAudio::OnDestroy() {
    Initialize();
    if (_audioSource) _audioSource->setClip(nullptr);
}

}  // namespace Qor::Common
