/*
 * Turns named buttons and axes into calls on the navigation manager. Two tables map the names to
 * keys, pad buttons and sticks; GetButton and GetButtonDown search the first through AnyOf, and
 * GetAxisRaw reads the second. ProcessInput polls them in a fixed order and turns to typed text
 * last. The two in-use flags are the only state it keeps from one call to the next.
 */
#include "services/interface/UserInterface/UINavigation/DefaultUINavigationInput.h"

#include <cmath>
#include <initializer_list>

#include "engine/input/Input.h"
#include "services/interface/UserInterface/UINavigation/UINavigationManager.h"

namespace VelmoraNet::UserInterface {
namespace {

using engine::ControllerAxis;
using engine::ControllerButton;
using engine::KeyCode;

struct ButtonBinding {
    std::string_view name;
    // The lists only refer to their elements, so a binding belongs in the static table below,
    // whose arrays live as long as it does.
    std::initializer_list<KeyCode> keys;
    std::initializer_list<ControllerButton> pad;
};

struct AxisBinding {
    std::string_view name;
    KeyCode negativeKey, positiveKey;
    ControllerButton negativePad, positivePad;
    ControllerAxis stick;
};

const ButtonBinding kButtons[] = {
    {"Tab", {KeyCode::Tab}, {}},
    {"Shift", {KeyCode::LeftShift, KeyCode::RightShift}, {}},
    {"Previous", {KeyCode::PageUp}, {ControllerButton::LeftShoulder}},
    {"Next", {KeyCode::PageDown}, {ControllerButton::RightShoulder}},
    {"Edit", {KeyCode::F2}, {ControllerButton::Y}},
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}, {ControllerButton::A}},
    {"Cancel", {KeyCode::Escape}, {ControllerButton::B}},
};

const AxisBinding kAxes[] = {
    {"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, ControllerButton::DPadLeft, ControllerButton::DPadRight,
     ControllerAxis::LeftX},
    {"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, ControllerButton::DPadDown, ControllerButton::DPadUp,
     ControllerAxis::LeftY},
};

/// Sticks rest near, not at, zero: inside this they read 0.
constexpr float kStickDeadZone = 0.19f;
/// A raw axis value beyond this is a push.
constexpr float kAxisThreshold = 0.1f;

const ButtonBinding* FindButton(std::string_view name) {
    for (const ButtonBinding& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}

/// Whether any key or pad button of the named button passes the test (held, or pressed this frame).
bool AnyOf(std::string_view name, bool (*key)(KeyCode), bool (*pad)(ControllerButton)) {
    const ButtonBinding* b = FindButton(name);
    // A name that is not in the table reads as not pressed.
    if (!b) return false;
    for (KeyCode k : b->keys)
        if (key(k)) return true;
    for (ControllerButton p : b->pad)
        if (pad(p)) return true;
    return false;
}

}  // namespace

bool DefaultUINavigationInput::GetButton(std::string_view name) {
    return AnyOf(name, &engine::Input::GetKey, &engine::Input::GetControllerButton);
}

bool DefaultUINavigationInput::GetButtonDown(std::string_view name) {
    return AnyOf(name, &engine::Input::GetKeyDown, &engine::Input::GetControllerButtonDown);
}

float DefaultUINavigationInput::GetAxisRaw(std::string_view name) {
    for (const AxisBinding& a : kAxes) {
        if (a.name != name) continue;
        float value = 0.0f;
        // Opposite sides cancel: left and right held together give 1 - 1 = 0, and the stick
        // decides. A key and a pad button of the same side count once, so the sum stays within
        // -1..1.
        if (engine::Input::GetKey(a.positiveKey) || engine::Input::GetControllerButton(a.positivePad)) value += 1.0f;
        if (engine::Input::GetKey(a.negativeKey) || engine::Input::GetControllerButton(a.negativePad)) value -= 1.0f;
        if (value != 0.0f) return value;
        const float stick = engine::Input::GetControllerAxis(a.stick);
        // The stick is not rescaled past the dead zone: 0.18 reads 0, while 0.5 reads 0.5.
        return std::fabs(stick) < kStickDeadZone ? 0.0f : stick;
    }
    return 0.0f;
}

void DefaultUINavigationInput::ProcessInput(UINavigationManager& manager) {
    using Direction = UINavigationManager::Direction;
    // Set by any action below, so that a key press which already navigated is not handled again as
    // typed text at the end.
    bool acted = false;
    auto act = [&acted](auto&& fn) {
        fn();
        acted = true;
    };
    if (engine::Input::GetMouseButtonDown(0)) act([&] { manager.LoseFocus(); });
    if (GetButtonDown("Tab"))
        act([&] { manager.MoveFocus(GetButton("Shift") ? Direction::Previous : Direction::Next); });
    if (GetButtonDown("Previous")) act([&] { manager.MoveFocus(Direction::Previous); });
    if (GetButtonDown("Next")) act([&] { manager.MoveFocus(Direction::Next); });
    if (GetButtonDown("Submit")) act([&] { manager.ValidateFocusable(); });
    if (GetButtonDown("Cancel")) act([&] { manager.CancelCurrentContext(); });
    if (GetButtonDown("Edit")) act([&] { manager.FindFocusableInputFieldAndEnterEditMode(); });

    // An axis moves once per push: it is free again only back at rest.
    auto axis = [&](const char* name, bool& inUse, Direction positive, Direction negative) {
        const float value = GetAxisRaw(name);
        // A stick held at 0.5 moves the focus in the first frame and does nothing in the next
        // ones; at 0.1 it reads 0 and frees the axis. Swinging from right to left without a frame
        // at rest does not move again.
        if (std::fabs(value) > kAxisThreshold && !inUse) {
            inUse = true;
            act([&] { manager.MoveFocus(value > 0.0f ? positive : negative); });
        } else if (value == 0.0f) {
            inUse = false;
        }
    };
    // The axes are independent: a diagonal push moves twice in one frame, the vertical move
    // starting from wherever the horizontal one left the focus.
    axis("Horizontal", _horizontalAxisInUse, Direction::Right, Direction::Left);
    axis("Vertical", _verticalAxisInUse, Direction::Up, Direction::Down);

    if (!acted && engine::Input::anyKeyDown() && !engine::Input::inputString().empty())
        manager.HandleInputString(engine::Input::inputString());
}

}  // namespace VelmoraNet::UserInterface
