/*
 * Turns a clip into a sound id when the action is created and plays it on entry. The table search
 * happens once, in OnCreate, and OnEnter only reads the stored id. Every path through OnEnter
 * finishes, so a missing clip or id costs a warning and never holds the state.
 */
#include "play/GraphActions/Common/PlaySound.h"

#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/DebugBehaviour.h"

using Qor::Common::SoundID;

SoundID PlaySound::ResolveSoundID(std::string_view clipName) {
    // A clip loaded from a file is named by its path: its own name is the last part.
    if (auto slash = clipName.rfind('/'); slash != std::string_view::npos) clipName.remove_prefix(slash + 1);
    const auto underscore = clipName.rfind('_');
    if (underscore == std::string_view::npos) return SoundID::Invalid;
    // Only the last "_" splits the name: "fx/Door_Open_3" loses its folder, then its "_3", and
    // "Door_Open" is searched for.
    const std::string_view stem = clipName.substr(0, underscore);
    std::size_t count = 0;
    const Qor::Common::SoundEntry* entries = Qor::Common::SoundEntries(count);
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].value != 0 && entries[i].name.find(stem) != std::string_view::npos)
            return static_cast<SoundID>(entries[i].value);
    return SoundID::Invalid;
}

void PlaySound::OnCreate() {
    if (!LinkedClipOnly && Clip) _id = ResolveSoundID(Clip->name());
}

void PlaySound::OnEnter() {
    if (!Clip) DebugBehaviour::LogWarning("AudioClip is null.");
    else if (LinkedClipOnly) Qor::Common::AudioController::PlayFx(Clip);
    else if (_id != SoundID::Invalid) Qor::Common::AudioController::PlaySound(_id);
    else DebugBehaviour::LogWarning("No valid sound id to play");
    Finish();
}
