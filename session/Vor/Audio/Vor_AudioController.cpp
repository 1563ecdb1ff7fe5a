/*
 * Fills the shared clip tables in Initialize, loops before effects, and keeps the total
 * registered.
 */
#include "session/Vor/Audio/Vor_AudioController.h"

#include "session/Vor/Audio/AudioClipLibrary.h"

void Vor_AudioController::StopAmbient() {
    if (Instance()) StopBG();
}

void Vor_AudioController::Initialize() {
    AudioController::Initialize();
    // Assigned here and added to below, so a repeated Initialize would start the count afresh.
    _registeredClips = AudioClipLibrary::Load(AudioClipLibrary::LoopMembers(), Qor::Common::kLoopClipFolder,
                                              &AudioController::AddAudioLoopClip);
    _registeredClips += AudioClipLibrary::Load(AudioClipLibrary::SoundMembers(), Qor::Common::kSingleClipFolder,
                                               &AudioController::AddAudioFxClip);
}
