#pragma once
// Vor_AudioController: the game's audio controller, on the app root's object in "Start" so that
// effects and the background track outlive every scene load. At creation it fills the shared
// controller's clip tables from the built-in sounds (AudioClipLibrary).

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Audio/AudioController.h"

class Vor_AudioController : public Qor::Common::AudioController {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        AudioController::Describe(t);
    }

    /// Stops the background track; nothing without an audio controller.
    static void StopAmbient();

    /// The clips registered at creation (loops and effects).
    int registeredClips() const { return _registeredClips; }

protected:
    void Initialize() override;

private:
    int _registeredClips = 0;
};
