#pragma once
// Raw input events, as the SDL pump and scripted input deliver them. Positions are window pixels
// from the top-left corner, as SDL and screenshots count them; the input state turns them into
// screen points (bottom-left origin).

#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchAction { Down, Move, Up, Cancel };

struct TouchEvent {
    std::int64_t finger = 0;  ///< the device's id of the finger
    TouchAction action = TouchAction::Down;
    glm::vec2 position{0.0f};
};

struct MouseButtonEvent {
    int button = 0;  ///< 0 left, 1 right, 2 middle
    bool down = true;
    glm::vec2 position{0.0f};
};

struct MouseMoveEvent {
    glm::vec2 position{0.0f};
};

struct MouseWheelEvent {
    glm::vec2 delta{0.0f};  ///< +y away from the user
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

struct TextEvent {
    std::string text;  ///< UTF-8
};

/// Game-controller buttons, named by their place on the pad (A is the lowest face button).
enum class ControllerButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, Count };

/// A controller was plugged in or removed.
struct ControllerDeviceEvent {
    std::int64_t device = 0;  ///< the device's id while it stays connected
    bool connected = true;
};

struct ControllerButtonEvent {
    ControllerButton button = ControllerButton::A;
    bool down = true;
};

struct ControllerAxisEvent {
    ControllerAxis axis = ControllerAxis::LeftX;
    float value = 0.0f;  ///< -1 .. 1; right and up are positive
};

using InputEvent = std::variant<TouchEvent, MouseButtonEvent, MouseMoveEvent, MouseWheelEvent, KeyEvent, TextEvent,
                                ControllerDeviceEvent, ControllerButtonEvent, ControllerAxisEvent>;

}  // namespace engine
