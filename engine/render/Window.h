#pragma once
// The SDL window: the program's one window and the display that `Screen` drives. Works with any
// SDL video driver, including "offscreen" (no screen at all).

#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/Screen.h"

struct SDL_Window;

namespace engine {

struct WindowDef {
    std::string title = "vor";
    int width = 1280;   ///< pixels
    int height = 720;   ///< pixels
    bool fullScreen = false;  ///< borderless desktop full screen
    bool resizable = true;
};

class Window final : public Display {
public:
    /// Starts SDL's video subsystem and opens the window.
    static Result<std::unique_ptr<Window>> Create(const WindowDef& def);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    /// SDL's video driver, e.g. "x11", "wayland", "offscreen".
    std::string videoDriver() const;

    glm::ivec2 size() const override;
    Resolution currentResolution() const override;
    std::vector<Resolution> resolutions() const override;
    FullScreenMode fullScreenMode() const override;
    Result<void> SetResolution(int width, int height, FullScreenMode mode) override;
    float dpi() const override;

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

}  // namespace engine
