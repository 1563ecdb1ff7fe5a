/*
 * Opens the SDL window and answers size, display mode and DPI queries about it. Create starts SDL
 * video, opens the window and installs the clipboard and browser hooks; the destructor undoes this
 * in reverse dependency order. The queries ask SDL afresh on each call, so they follow changes
 * made through SetResolution or by the user. Where SDL cannot tell, they fall back to a usable
 * value.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {

Result<std::unique_ptr<Window>> Window::Create(const WindowDef& def) {
    if (def.width <= 0 || def.height <= 0)
        return MakeError("window size " + std::to_string(def.width) + " x " + std::to_string(def.height) + " is not positive");
    // Touches are read as touches; SDL must not turn them into mouse events or the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return MakeError(std::string("SDL video could not start: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                     def.height, flags);
    if (!w) {
        // The message is copied first, because shutting the subsystem down can overwrite SDL's
        // error text. The quit balances the init above, as no Window exists yet to do it.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return MakeError("the window could not be opened: " + error);
    }
    // The window brings the desktop: its clipboard, and the browser for addresses.
    Application::InstallDesktop({
        .getClipboard =
            [] {
                char* text = SDL_GetClipboardText();
                // SDL may return null, which std::string must not be built from. The text belongs
                // to the caller, hence the copy and SDL_free.
                std::string out = text ? text : "";
                SDL_free(text);
                return out;
            },
        .setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
        .openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; },
    });
    // The constructor is private, so make_unique cannot reach it. From here the Window owns both
    // the SDL window and the subsystem start.
    return std::unique_ptr<Window>(new Window(w));
}

// The desktop hooks and the Screen's pointer go first, so neither can reach SDL or this object
// afterwards. Screen is cleared only if it still points here, which leaves another installed
// display alone.
Window::~Window() {
    Application::InstallDesktop({});
    if (Screen::display() == this) Screen::Install(nullptr);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

// Counts pixels; SetResolution hands SDL window coordinates, and the two can differ on a scaled
// display.
glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

Resolution Window::currentResolution() const {
    SDL_DisplayMode mode{};
    // SDL gives a negative index on failure; the clamp then picks display 0.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
        // Tries the current mode, then the desktop mode, and last the window's own size with a
        // refresh rate of 0. A mode with an empty width or height counts as a failure.
        if (SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
            const glm::ivec2 s = size();
            return {s.x, s.y, 0};
        }
    }
    return {mode.w, mode.h, mode.refresh_rate};
}

std::vector<Resolution> Window::resolutions() const {
    std::vector<Resolution> out;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    // A negative count on failure simply skips the loop, and the fallback below then supplies one
    // entry.
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        // Some drivers (offscreen) list an empty mode; it is no resolution.
        if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w > 0 && m.h > 0) out.push_back({m.w, m.h, m.refresh_rate});
    }
    if (out.empty()) out.push_back(currentResolution());
    // Sorts by width, height, then refresh rate, which puts equal entries side by side;
    // std::unique drops only neighbours. A 1920 x 1080 mode at 60 Hz listed for two pixel formats
    // ends up once.
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

FullScreenMode Window::fullScreenMode() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // The desktop flag includes the plain full-screen bit, so the whole mask is compared, and
    // before the plain test. Otherwise borderless and exclusive full screen would be confused.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return FullScreenMode::FullScreenWindow;
    if (flags & SDL_WINDOW_FULLSCREEN) return FullScreenMode::ExclusiveFullScreen;
    if (flags & SDL_WINDOW_MAXIMIZED) return FullScreenMode::MaximizedWindow;
    return FullScreenMode::Windowed;
}

// Steps already taken are not rolled back when a later one fails, so after an error ask
// fullScreenMode and size for the real state.
Result<void> Window::SetResolution(int width, int height, FullScreenMode mode) {
    if (width <= 0 || height <= 0) return MakeError("a resolution needs a positive width and height");
    auto fail = [](const char* what) { return MakeError(std::string(what) + ": " + SDL_GetError()); };
    switch (mode) {
        case FullScreenMode::Windowed:
        case FullScreenMode::MaximizedWindow:
            if (SDL_SetWindowFullscreen(window_, 0) != 0) return fail("leaving full screen failed");
            // Restoring ends an earlier maximised state before the new size is set; maximising, if
            // wanted, comes after it.
            SDL_RestoreWindow(window_);
            SDL_SetWindowSize(window_, width, height);
            if (mode == FullScreenMode::MaximizedWindow) SDL_MaximizeWindow(window_);
            break;
        case FullScreenMode::FullScreenWindow:
            // The windowed size is kept for when full screen ends.
            SDL_SetWindowSize(window_, width, height);
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                return fail("borderless full screen failed");
            break;
        case FullScreenMode::ExclusiveFullScreen: {
            // The zero format and refresh rate let SDL use the desktop's. The closest mode may be
            // larger than asked: 1000 x 700 can give 1024 x 768. Null means no mode is large
            // enough.
            SDL_DisplayMode want{0, width, height, 0, nullptr}, got{};
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            if (!SDL_GetClosestDisplayMode(display, &want, &got)) return fail("no display mode fits");
            // Must precede the switch, since exclusive full screen takes the mode stored on the
            // window.
            if (SDL_SetWindowDisplayMode(window_, &got) != 0) return fail("the display mode could not be set");
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) return fail("full screen failed");
            break;
        }
    }
    return {};
}

float Window::dpi() const {
    float ddpi = 0.0f;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f) return 96.0f;
    return ddpi;
}

}  // namespace engine
