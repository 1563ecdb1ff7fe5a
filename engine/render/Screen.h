#pragma once
// Screen and quality settings. `Screen` reads and changes the display through the installed
// `Display` (the SDL window, or a null display in tests); `QualitySettings` keeps the table of
// quality levels and the vertical-sync count, which the renderer applies.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Enums.h"
#include "engine/core/Result.h"

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  ///< Hz; 0 when unknown
    /// "1920 x 1080 @ 60Hz" (the refresh part only when known).
    std::string ToString() const;
    bool operator==(const Resolution&) const = default;
};

/// Numeric values are stored in preferences; keep them.
enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };
inline constexpr assets::EnumEntry<FullScreenMode> kFullScreenModeNames[] = {
    {"ExclusiveFullScreen", FullScreenMode::ExclusiveFullScreen},
    {"FullScreenWindow", FullScreenMode::FullScreenWindow},
    {"MaximizedWindow", FullScreenMode::MaximizedWindow},
    {"Windowed", FullScreenMode::Windowed}};
constexpr assets::EnumTable<FullScreenMode> DescribeEnum(FullScreenMode) { return {"FullScreenMode", kFullScreenModeNames}; }
inline std::string FullScreenModeName(FullScreenMode mode) { return assets::EnumName(mode); }

/// What `Screen` drives. Implemented by the SDL window and by `NullDisplay`.
class Display {
public:
    virtual ~Display() = default;
    /// The drawable size in pixels.
    virtual glm::ivec2 size() const = 0;
    /// The display's current mode (the desktop's, or the full-screen one while full screen).
    virtual Resolution currentResolution() const = 0;
    /// Every mode the display supports, smallest first.
    virtual std::vector<Resolution> resolutions() const = 0;
    virtual FullScreenMode fullScreenMode() const = 0;
    /// Resizes the window and switches the mode. Full-screen window mode covers the desktop
    /// whatever the size asked.
    virtual Result<void> SetResolution(int width, int height, FullScreenMode mode) = 0;
    virtual float dpi() const = 0;
};

/// A display that only remembers what it was told (tests, headless runs).
struct NullDisplayDef {
    glm::ivec2 size{1280, 720};
    Resolution current{1920, 1080, 60};
    std::vector<Resolution> resolutions{{1280, 720, 60}, {1920, 1080, 60}};
    FullScreenMode mode = FullScreenMode::Windowed;
    float dpi = 96.0f;
};

class NullDisplay final : public Display {
public:
    explicit NullDisplay(NullDisplayDef def = {}) : def_(std::move(def)) {}
    glm::ivec2 size() const override { return def_.size; }
    Resolution currentResolution() const override { return def_.current; }
    std::vector<Resolution> resolutions() const override { return def_.resolutions; }
    FullScreenMode fullScreenMode() const override { return def_.mode; }
    Result<void> SetResolution(int width, int height, FullScreenMode mode) override;
    float dpi() const override { return def_.dpi; }
    void setSize(glm::ivec2 size) { def_.size = size; }

private:
    NullDisplayDef def_;
};

/// Static facade over the installed display. Without one it reports a 1280 × 720 window.
class Screen {
public:
    /// Installs the display (not owned; null uninstalls). The owner uninstalls before it dies.
    static void Install(Display* display);
    static Display* display();

    static int width();
    static int height();
    static float dpi();
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();
    /// True in any full-screen mode (not windowed or maximized).
    static bool fullScreen();
    /// Turns full screen on (borderless desktop full screen, unless an exclusive mode is set) or off.
    static void setFullScreen(bool value);
    static FullScreenMode fullScreenMode();
    static void setFullScreenMode(FullScreenMode mode);
    /// Applies a size and mode; failures are logged and leave the display as it was.
    static void SetResolution(int width, int height, FullScreenMode mode);
    static void SetResolution(int width, int height, bool fullScreen);
};

class QualitySettings {
public:
    /// The level names, lowest first. Defaults: "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
    static const std::vector<std::string>& names();
    /// Replaces the table (at least one level); the current level is clamped into it.
    static Result<void> SetNames(std::vector<std::string> names);
    static int GetQualityLevel();
    /// Levels outside the table are refused (logged).
    static void SetQualityLevel(int level);
    /// 0: present at once; 1: wait for each vertical blank. Default 1.
    static int vSyncCount();
    static void setVSyncCount(int count);
    /// Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
