#pragma once
// ImageModifier and LayoutElementModifier: set their object's sprite, or its layout sizes, from the
// one entry of the current display mode (else of `Unknown`) whenever the mode is set. Main thread.

#include <string>
#include <vector>

#include "services/interface/UserInterface/PreferencesFollower.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class LayoutElement;
class UISprite;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class ImageModifier final : public PreferencesFollower {
public:
    struct DisplayModeToSprite {
        static void Describe(engine::assets::TypeBuilder<DisplayModeToSprite>& t);
        DisplayMode displayMode = DisplayMode::Unknown;
        std::string sprite;  ///< a sprite of the image's sheet, by name
    };

    static void Describe(engine::assets::TypeBuilder<ImageModifier>& t);
    ImageModifier() : PreferencesFollower(kDisplayMode | kApplyOnEnable) {}

    std::vector<DisplayModeToSprite> displayModeToSprite;

protected:
    void Awake() override;
    void OnPreferencesChanged() override;

private:
    engine::ui::UISprite* image_ = nullptr;
};

class LayoutElementModifier final : public PreferencesFollower {
public:
    struct DisplayModeToLayoutElement {
        static void Describe(engine::assets::TypeBuilder<DisplayModeToLayoutElement>& t);
        DisplayMode displayMode = DisplayMode::Unknown;
        bool ignoreLayout = false;
        float minWidth = -1.0f, minHeight = -1.0f;  ///< -1: not set
        float preferredWidth = -1.0f, preferredHeight = -1.0f;
        float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
        int layoutPriority = 1;
    };

    static void Describe(engine::assets::TypeBuilder<LayoutElementModifier>& t);
    LayoutElementModifier() : PreferencesFollower(kDisplayMode | kApplyOnEnable) {}

    std::vector<DisplayModeToLayoutElement> displayModeToLayoutElementParameters;

protected:
    void Awake() override;
    void OnPreferencesChanged() override;

private:
    engine::ui::LayoutElement* element_ = nullptr;
};

}  // namespace VelmoraNet::UserInterface
