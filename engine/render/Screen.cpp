/*
 * Holds the process-wide display pointer and quality settings behind static calls. Screen forwards
 * to the installed Display and answers with fixed defaults when there is none, so code can run
 * without a window. The full-screen setters all end in the SetResolution that takes a mode, where
 * a refusal by the display is logged. QualitySettings keeps its level inside the current name
 * table.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

Display*& Installed() {
    static Display* display = nullptr;
    return display;
}

const std::vector<std::string>& DefaultQualityNames() {
    static const std::vector<std::string> kNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return kNames;
}

struct Quality {
    std::vector<std::string> names = DefaultQualityNames();
    // Starts at the highest level: six default names give level 5.
    int level = static_cast<int>(DefaultQualityNames().size()) - 1;
    int vSyncCount = 1;
};

Quality& QualityState() {
    static Quality q;
    return q;
}

bool IsFullScreen(FullScreenMode mode) {
    return mode == FullScreenMode::ExclusiveFullScreen || mode == FullScreenMode::FullScreenWindow;
}

}  // namespace

std::string Resolution::ToString() const {
    std::string s = std::to_string(width) + " x " + std::to_string(height);
    // A refresh rate of 0 is left out: "1280 x 720" against "1280 x 720 @ 60Hz".
    if (refreshRate > 0) s += " @ " + std::to_string(refreshRate) + "Hz";
    return s;
}

Result<void> NullDisplay::SetResolution(int width, int height, FullScreenMode mode) {
    if (width <= 0 || height <= 0) return MakeError("a resolution needs a positive width and height");
    def_.mode = mode;
    // A full-screen window covers the desktop, as the SDL window does.
    def_.size = mode == FullScreenMode::FullScreenWindow ? glm::ivec2(def_.current.width, def_.current.height)
                                                         : glm::ivec2(width, height);
    // Exclusive mode changes the desktop's own resolution, so the reported current one follows;
    // its refresh rate is kept.
    if (mode == FullScreenMode::ExclusiveFullScreen) def_.current = {width, height, def_.current.refreshRate};
    return {};
}

// Stores a bare pointer and takes no ownership: the display must outlive its use here, and
// installing null brings the defaults back.
void Screen::Install(Display* display) { Installed() = display; }
Display* Screen::display() { return Installed(); }

int Screen::width() { return Installed() ? Installed()->size().x : 1280; }
int Screen::height() { return Installed() ? Installed()->size().y : 720; }
float Screen::dpi() { return Installed() ? Installed()->dpi() : 96.0f; }

Resolution Screen::currentResolution() {
    return Installed() ? Installed()->currentResolution() : Resolution{1280, 720, 60};
}

std::vector<Resolution> Screen::resolutions() {
    return Installed() ? Installed()->resolutions() : std::vector<Resolution>{currentResolution()};
}

bool Screen::fullScreen() { return IsFullScreen(fullScreenMode()); }

void Screen::setFullScreen(bool value) {
    const FullScreenMode current = fullScreenMode();
    // Returning early keeps exclusive full screen as it is; otherwise setting true again would
    // turn it into a full-screen window.
    if (value == IsFullScreen(current)) return;
    setFullScreenMode(value ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}

FullScreenMode Screen::fullScreenMode() {
    return Installed() ? Installed()->fullScreenMode() : FullScreenMode::Windowed;
}

void Screen::setFullScreenMode(FullScreenMode mode) { SetResolution(width(), height(), mode); }

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    // Without a display the request is dropped, with nothing logged.
    if (!Installed()) return;
    if (auto r = Installed()->SetResolution(width, height, mode); !r)
        Log::Error("Screen resolution " + std::to_string(width) + " x " + std::to_string(height) + " (" +
                   FullScreenModeName(mode) + ") could not be set: " + r.error().message);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    FullScreenMode mode = FullScreenMode::Windowed;
    // Already full screen: keep the present kind, so a change of size does not switch exclusive
    // mode to a window.
    if (fullScreen) mode = IsFullScreen(fullScreenMode()) ? fullScreenMode() : FullScreenMode::FullScreenWindow;
    SetResolution(width, height, mode);
}

const std::vector<std::string>& QualitySettings::names() { return QualityState().names; }

Result<void> QualitySettings::SetNames(std::vector<std::string> names) {
    if (names.empty()) return MakeError("the quality table needs at least one level");
    Quality& q = QualityState();
    q.names = std::move(names);
    // A shorter table may no longer hold the old level: with level 5 and three new names it
    // becomes 2.
    q.level = std::clamp(q.level, 0, static_cast<int>(q.names.size()) - 1);
    return {};
}

int QualitySettings::GetQualityLevel() { return QualityState().level; }

void QualitySettings::SetQualityLevel(int level) {
    Quality& q = QualityState();
    // An index outside the table is refused, not clamped, and the old level stays.
    if (level < 0 || level >= static_cast<int>(q.names.size())) {
        Log::Error("Quality level " + std::to_string(level) + " is not in the quality table");
        return;
    }
    q.level = level;
}

int QualitySettings::vSyncCount() { return QualityState().vSyncCount; }
// Clamped to 0 to 4, so -1 becomes 0. RenderSystem only asks whether it is above 0.
void QualitySettings::setVSyncCount(int count) { QualityState().vSyncCount = std::clamp(count, 0, 4); }

// Assigning a fresh Quality restores the names, level and sync count together.
void QualitySettings::Reset() { QualityState() = Quality{}; }

}  // namespace engine
