/*
 * Enters the cutscene components and the audio controller in the asset registry, one call per
 * type.
 */
#include "session/Vor/Cutscene/CutsceneTypes.h"

#include "engine/assets/Registry.h"
#include "session/Vor/Audio/Vor_AudioController.h"
#include "session/Vor/Audio/Vor_CutsceneAudio.h"
#include "session/Vor/Cutscene/Vor_CutsceneController.h"
#include "session/Vor/Cutscene/Vor_CutsceneItem.h"
#include "session/Vor/Cutscene/Vor_StandaloneMovieLinks.h"

void RegisterCutsceneTypes() {
    using engine::assets::Register;
    // The string is what files refer to: renaming a class must leave it unchanged, or existing
    // files stop matching.
    Register<Vor_CutsceneController>("Vor_CutsceneController");
    Register<Vor_CutsceneItem>("Vor_CutsceneItem");
    Register<Vor_CutsceneAudio>("Vor_CutsceneAudio");
    Register<Vor_StandaloneMovieLinks>("Vor_StandaloneMovieLinks");
    Register<Vor_AudioController>("Vor_AudioController");
}
