#pragma once
// The SDL event pump: turns SDL's events into input events and the window's close, quit and
// focus events into the application's. Synthetic events (mouse made from touches, touches made
// from the mouse) are dropped, so each device is seen once. Game controllers are opened as they
// connect (the first poll starts SDL's controller support when SDL's events run).

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class SdlInput final : public InputSource {
public:
    void Poll(std::vector<InputEvent>& out) override;
    /// One SDL event; exposed for tests, which push events of their own.
    static void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    bool controllersStarted_ = false;
};

/// The key for an SDL key code; None for keys without one.
KeyCode KeyCodeFromSdl(int sdlKey);

}  // namespace engine
