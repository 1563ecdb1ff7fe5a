/*
 * Turns display choices into stored preferences and live screen or quality settings. Getters read
 * the preferences and fall back to a default, while setters apply a value to the engine and store
 * it. Resolutions travel as text: the labels gathered in Initialize, the stored size and the
 * argument of SetResolution must share one format, because the selected index is found by
 * comparing strings. SetResolution and SetFullscreen call each other, and the conditions in each
 * keep that from looping.
 */
#include "framework/Common/Settings/GraphicSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/ui/Localization.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorPlayerPrefs.h"

namespace Qor::Common {

namespace {

std::string TrimEnd(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}
std::string TrimStart(std::string s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}
// Succeeds only if the whole string is a number that fits an int. std::from_chars skips no leading
// blanks, so callers trim first; "1080p" fails because parsing stops before the end.
bool ParseInt(const std::string& s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}
void AddUnique(std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

}  // namespace

void GraphicSettings::Initialize() {
    // Modes that differ only in refresh rate format to the same text, so AddUnique keeps one label
    // per size, in the order the screen lists them.
    for (const engine::Resolution& r : engine::Screen::resolutions()) AddUnique(_resolutionLabels, FormattedResolution(r));
    _resolutionIndex = IndexOfLabel(Resolution());
    // A stored size that the screen does not list is replaced by the current size, which also
    // rewrites the preferences. The index stays -1 if that size has no label either.
    if (_resolutionIndex < 0) {
        const engine::Resolution current = engine::Screen::currentResolution();
        SetResolution(FormattedResolution(current.width, current.height));
    }
    for (const std::string& name : engine::QualitySettings::names()) AddUnique(_qualityLabels, name);
}

int GraphicSettings::IndexOfLabel(const std::string& text) {
    auto it = std::find(_resolutionLabels.begin(), _resolutionLabels.end(), text);
    return it == _resolutionLabels.end() ? -1 : static_cast<int>(it - _resolutionLabels.begin());
}

std::string GraphicSettings::FormattedResolution(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string GraphicSettings::FormattedResolution(const engine::Resolution& resolution) {
    std::string text = resolution.ToString();
    // Cutting "1920 x 1080 @ 60Hz" at the '@' leaves a trailing blank. It has to be trimmed, or
    // the label would never equal the text built from width and height.
    if (auto at = text.find('@'); at != std::string::npos) text.resize(at);
    return TrimEnd(std::move(text));
}

std::string GraphicSettings::Resolution() {
    const engine::Resolution current = engine::Screen::currentResolution();
    return FormattedResolution(QorPlayerPrefs::GetInt(PREFERENCE_RESOLUTION_WIDTH, current.width),
                               QorPlayerPrefs::GetInt(PREFERENCE_RESOLUTION_HEIGHT, current.height));
}

void GraphicSettings::SetResolution(const std::string& text) {
    const std::size_t x = text.find('x');
    int width = 0, height = 0;
    // Exactly one 'x' must separate two integers. Blanks around either number are accepted, and
    // nothing has been stored or applied yet when the text is refused.
    if (x == std::string::npos || text.find('x', x + 1) != std::string::npos ||
        !ParseInt(TrimStart(TrimEnd(text.substr(0, x))), width) ||
        !ParseInt(TrimEnd(TrimStart(text.substr(x + 1))), height)) {
        DebugBehaviour::LogError("Invalid resolution: " + text);
        return;
    }
    QorPlayerPrefs::SetInt(PREFERENCE_RESOLUTION_WIDTH, width);
    QorPlayerPrefs::SetInt(PREFERENCE_RESOLUTION_HEIGHT, height);
    const engine::Resolution current = engine::Screen::currentResolution();
    // SetFullscreen(false) stores the windowed choice, so the Fullscreen() read below already sees
    // it. On a 1920 x 1080 screen, choosing 1280 x 720 therefore ends up windowed at 1280 x 720.
    if (width != current.width || height != current.height) SetFullscreen(false);
    const bool fullscreen = Fullscreen();
    engine::Screen::SetResolution(width, height,
                                  fullscreen ? engine::FullScreenMode::FullScreenWindow : engine::FullScreenMode::Windowed);
    // The match is on the exact text: "1280x720" is applied like "1280 x 720" but gives index -1,
    // since labels carry the blanks.
    _resolutionIndex = IndexOfLabel(text);
    DebugBehaviour::LogFormat("Setting Resolution to {0} x {1}", width, height);
}

bool GraphicSettings::Fullscreen() { return QorPlayerPrefs::GetBool(PREFERENCE_FULLSCREEN, true); }

void GraphicSettings::SetFullscreen(bool value) {
    // Skips the work only when screen and preference both agree with the value; if just one does,
    // the other still has to be brought in line.
    if (value == engine::Screen::fullScreen() && value == Fullscreen()) return;
    engine::FullScreenMode mode = engine::FullScreenMode::Windowed;
    const char* label = "Windowed";
    if (value) {
        const engine::Resolution current = engine::Screen::currentResolution();
        // Passing the screen's own size means SetResolution does not call back with false. It
        // still reads the old preference for its mode, so the mode must be set after it.
        SetResolution(FormattedResolution(current.width, current.height));
        mode = engine::FullScreenMode::FullScreenWindow;
        label = "Fullscreen";
    }
    engine::Screen::setFullScreenMode(mode);
    QorPlayerPrefs::SetBool(PREFERENCE_FULLSCREEN, value);
    DebugBehaviour::LogFormat("Setting Display mode to {0}", label);
}

// Without a stored choice the last level in the engine's table is used.
int GraphicSettings::Quality() { return QorPlayerPrefs::GetInt(PREFERENCE_QUALITY, QualityCount() - 1); }

void GraphicSettings::SetQuality(int level) {
    const auto& names = engine::QualitySettings::names();
    // A stored level outside the table would be read back at every start.
    if (level < 0 || level >= static_cast<int>(names.size())) {
        DebugBehaviour::LogError("Invalid quality level: " + std::to_string(level));
        return;
    }
    engine::QualitySettings::SetQualityLevel(level);
    QorPlayerPrefs::SetInt(PREFERENCE_QUALITY, level);
    DebugBehaviour::LogFormat("Setting QualityLevel to {0}", names[static_cast<std::size_t>(level)]);
}

bool GraphicSettings::VSync() { return QorPlayerPrefs::GetBool(PREFERENCE_V_SYNC, true); }

void GraphicSettings::SetVSync(bool value) {
    engine::QualitySettings::setVSyncCount(value ? 1 : 0);
    QorPlayerPrefs::SetBool(PREFERENCE_V_SYNC, value);
    DebugBehaviour::LogFormat("{0} VSync Count", value ? "Enabling" : "Disabling");
}

std::vector<std::string> GraphicSettings::LocalizedQualityLabels() {
    std::vector<std::string> out;
    out.reserve(_qualityLabels.size());
    for (const std::string& name : _qualityLabels) {
        std::string key = "UI_" + name;
        // Only letter case changes, so "Very High" becomes the key "UI_VERY HIGH". The unsigned
        // char parameter keeps std::toupper defined for bytes above 127.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        out.push_back(engine::ui::Localization::Get(key));
    }
    return out;
}

int GraphicSettings::QualityCount() { return static_cast<int>(engine::QualitySettings::names().size()); }

}  // namespace Qor::Common
