#pragma once
// Hooks audio into the resource loader and the type registry: the clip loader (".ogg", ".wav")
// and the "AudioSource" component for scene files, and the clip fields of described types.

#include <string>

#include "engine/assets/ReadContext.h"
#include "engine/assets/ValueTraits.h"
#include "engine/audio/AudioClip.h"

namespace engine::assets {

/// A clip in a file: its resource path ("Audio/Single/UI_Button1"), or null for none. The clip
/// loads while the file is read, so a missing one is reported at its field.
template <>
struct ValueTraits<AudioClipPtr> {
    static std::string Name() { return "audio clip"; }
    static void Read(ReadContext& ctx, const Json& value, AudioClipPtr& out);
};

}  // namespace engine::assets

namespace engine {

/// Once at start-up, on the main thread, before content loads. Calling it again does nothing.
void RegisterAudioTypes();

}  // namespace engine
