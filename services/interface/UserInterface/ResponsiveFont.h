#pragma once
// ResponsiveFont: next to a label, sets its font size by display mode whenever the mode is set.
// Main thread.

#include "engine/core/Event.h"
#include "services/interface/UserInterface/PreferencesFollower.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UILabel;
}

namespace VelmoraNet::UserInterface {

class ResponsiveFont final : public PreferencesFollower {
public:
    static void Describe(engine::assets::TypeBuilder<ResponsiveFont>& t);
    ResponsiveFont() : PreferencesFollower(kDisplayMode | kApplyOnEnable) {}

    /// `bigFontSize` for Big, `smallFontSize` for Small, `regularFontSize` otherwise.
    float FontSizeForDisplayMode(DisplayMode displayMode) const;
    /// Sets the label's size for the current mode and raises OnFontIsResized.
    void Apply();

    float smallFontSize = 24.0f, regularFontSize = 28.0f, bigFontSize = 34.0f;  ///< points
    engine::Event<> OnFontIsResized;

protected:
    void Awake() override;
    void OnPreferencesChanged() override { Apply(); }

private:
    engine::ui::UILabel* label_ = nullptr;
};

}  // namespace VelmoraNet::UserInterface
