#pragma once
// The game's cutscene sound source: the framework's, unchanged.

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Audio/CutsceneAudio.h"

class Vor_CutsceneAudio : public Qor::Common::CutsceneAudio {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_CutsceneAudio>&) {}
};
