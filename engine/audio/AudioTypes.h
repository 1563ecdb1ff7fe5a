#pragma once
// Hooks audio into the resource loader and the type registry: the clip loader (".ogg", ".wav")
// and the "AudioSource" component for scene files.

namespace engine {

/// Once at start-up, on the main thread, before content loads. Calling it again does nothing.
void RegisterAudioTypes();

}  // namespace engine
