#pragma once
// PlaySound: plays the sound whose identifier names the clip (a random variant of it), or, with
// `LinkedClipOnly`, the clip itself as a one-shot effect.

#include <string_view>

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioTypes.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "framework/Common/Audio/SoundID.h"

class PlaySound : public engine::fsm::Action {
public:
    PlaySound() = default;
    PlaySound(const PlaySound& other) = default;

    static void Describe(engine::assets::TypeBuilder<PlaySound>& t) {
        t.Field("Clip", &PlaySound::Clip).Field("LinkedClipOnly", &PlaySound::LinkedClipOnly);
    }
    void OnCreate() override;
    void OnEnter() override;

    /// The first sound (in value order) whose name contains the clip's name up to its last "_"
    /// ("Bladed_2": Attack_Bladed); Invalid for a name without "_" or matching nothing.
    static Qor::Common::SoundID ResolveSoundID(std::string_view clipName);

    engine::AudioClipPtr Clip;
    bool LinkedClipOnly = false;

private:
    Qor::Common::SoundID _id = Qor::Common::SoundID::Invalid;
};
