#pragma once
// The library's default navigation input: named buttons and two axes read over the keyboard and
// game controllers. Tab (Shift+Tab back), "Previous" and "Next" move along the chains; submit
// validates, cancel goes back, "Edit" starts editing the first input field; the axes move to the
// closest control once per push; typed text starts editing the focused input field; a left click
// drops the focus.

#include <string_view>

#include "services/interface/UserInterface/UINavigation/UINavigationInput.h"

namespace VelmoraNet::UserInterface {

class DefaultUINavigationInput : public UINavigationInput {
public:
    /// Buttons: "Tab", "Shift", "Previous", "Next", "Edit", "Submit", "Cancel"; axes: "Horizontal",
    /// "Vertical".
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    /// -1, 0 or 1 from keys and the pad's cross; the left stick's value beyond its dead zone.
    static float GetAxisRaw(std::string_view name);

    void ProcessInput(UINavigationManager& navigationManager) override;

private:
    bool _horizontalAxisInUse = false;
    bool _verticalAxisInUse = false;
};

}  // namespace VelmoraNet::UserInterface
