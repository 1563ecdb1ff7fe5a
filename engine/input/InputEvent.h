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

using InputEvent = std::variant<TouchEvent, MouseButtonEvent, MouseMoveEvent, MouseWheelEvent, KeyEvent, TextEvent>;

}  // namespace engine
