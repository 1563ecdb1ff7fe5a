/*
 * Chooses one of three font sizes by display mode and gives it to the label found in Awake.
 * Through PreferencesFollower, Apply runs on enabling and on each change of display mode.
 */
#include "services/interface/UserInterface/ResponsiveFont.h"

#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/UILabel.h"

namespace VelmoraNet::UserInterface {

void ResponsiveFont::Describe(engine::assets::TypeBuilder<ResponsiveFont>& t) {
    t.Field("smallFontSize", &ResponsiveFont::smallFontSize)
        .Field("regularFontSize", &ResponsiveFont::regularFontSize)
        .Field("bigFontSize", &ResponsiveFont::bigFontSize);
}

void ResponsiveFont::Awake() { label_ = GetComponent<engine::ui::UILabel>(); }

float ResponsiveFont::FontSizeForDisplayMode(DisplayMode displayMode) const {
    switch (displayMode) {
        case DisplayMode::Big: return bigFontSize;
        case DisplayMode::Small: return smallFontSize;
        default: return regularFontSize;
    }
}

void ResponsiveFont::Apply() {
    // lround goes to the nearest whole size: 27.5 becomes 28, where a plain cast would give 27.
    if (label_) label_->setFontSize(static_cast<int>(std::lround(FontSizeForDisplayMode(CurrentDisplayMode()))));
    // Raised even when there is no label.
    OnFontIsResized.Invoke();
}

}  // namespace VelmoraNet::UserInterface
