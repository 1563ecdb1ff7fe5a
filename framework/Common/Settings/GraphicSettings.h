#pragma once
// GraphicSettings: the user's display choices (resolution, full screen, quality level, vertical
// sync), kept in the preferences and applied to the screen and quality settings. Full screen is
// the borderless desktop full screen. Everything is static apart from the lists' set-up at the
// singleton's creation.

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

class GraphicSettings : public SingletonBehaviour<GraphicSettings> {
public:
    static constexpr const char* PREFERENCE_FULLSCREEN = "PREF_FULLSCREEN";
    static constexpr const char* PREFERENCE_RESOLUTION_WIDTH = "PREF_RESOLUTION_WIDTH";
    static constexpr const char* PREFERENCE_RESOLUTION_HEIGHT = "PREF_RESOLUTION_HEIGHT";
    static constexpr const char* PREFERENCE_QUALITY = "PREF_QUALITY";
    static constexpr const char* PREFERENCE_V_SYNC = "PREF_V_SYNC";

    static void Describe(engine::assets::TypeBuilder<GraphicSettings>&) {}

    /// The stored size as a resolution text ("1920 x 1080"); the screen's size when none is stored.
    static std::string Resolution();
    /// Stores and applies a resolution text; a size other than the screen's turns full screen off
    /// first. A text that is not "<width> x <height>" is logged and changes nothing.
    static void SetResolution(const std::string& text);
    static bool Fullscreen();
    static void SetFullscreen(bool value);
    static int Quality();
    static void SetQuality(int level);
    static bool VSync();
    static void SetVSync(bool value);

    static const std::vector<std::string>& ResolutionLabels() { return _resolutionLabels; }
    static int ResolutionIndex() { return _resolutionIndex; }
    /// The localized names of the quality levels (text keys "UI_" + the name in upper case).
    static std::vector<std::string> LocalizedQualityLabels();
    static int QualityCount();
    static std::string FormattedResolution(int width, int height);
    /// The host's text of a resolution up to the refresh rate ("1920 x 1080 @ 60Hz" gives "1920 x 1080").
    static std::string FormattedResolution(const engine::Resolution& resolution);

protected:
    void Initialize() override;

private:
    static int IndexOfLabel(const std::string& text);

    inline static std::vector<std::string> _resolutionLabels;
    inline static int _resolutionIndex = 0;
    inline static std::vector<std::string> _qualityLabels;
};

}  // namespace Qor::Common
