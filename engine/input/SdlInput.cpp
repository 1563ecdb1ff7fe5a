/*
 * Drains SDL's event queue and appends the matching input events to the caller's list in the order
 * SDL queued them. Window close, quit and focus changes go to Application instead of the list.
 * Poll starts SDL's controller support once, then hands each event to Translate, which holds no
 * state of its own and uses the two lookup functions for keys and pad buttons. Whatever has no
 * counterpart is dropped without an error. SDL keeps the open controllers, and they are found
 * again by instance id.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/render/Screen.h"

namespace engine {

// Tries three routes in turn: a plain cast, a table of single keys, then two runs of consecutive
// keys. A key that none of them matches gives None, for which Translate emits no event.
KeyCode KeyCodeFromSdl(int k) {
    // Printable keys share their values with SDL (ASCII); the rest are mapped one by one.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    switch (k) {
        // SDL's codes for these keys are their ASCII characters (Tab is 9, Delete is 127), so the
        // cast is right only while KeyCode uses the same values.
        case SDLK_BACKSPACE: case SDLK_TAB: case SDLK_RETURN: case SDLK_ESCAPE: case SDLK_SPACE:
        case SDLK_QUOTE: case SDLK_COMMA: case SDLK_MINUS: case SDLK_PERIOD: case SDLK_SLASH:
        case SDLK_SEMICOLON: case SDLK_EQUALS: case SDLK_LEFTBRACKET: case SDLK_BACKSLASH:
        case SDLK_RIGHTBRACKET: case SDLK_BACKQUOTE: case SDLK_DELETE:
            return static_cast<KeyCode>(k);
        // Keypad 0 needs its own case because SDL numbers the keypad 1 to 9 and then 0, so it lies
        // outside the run handled below.
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: break;
    }
    // Keypad 3 is SDLK_KP_1 + 2 and becomes Keypad1 + 2. This needs Keypad1 to Keypad9 to be
    // consecutive in KeyCode.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    // The same offset trick needs F1 to F12 to be consecutive. SDL places F13 and later elsewhere,
    // so they end as None.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

namespace {

// Count stands for "no such button" and must be tested before the result is used. The guide button
// and the stick clicks, for example, end there.
ControllerButton PadButtonFromSdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
        case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
        case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControllerButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControllerButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DPadRight;
        default: return ControllerButton::Count;
    }
}

}  // namespace

void SdlInput::Poll(std::vector<InputEvent>& out) {
    // Controllers announce themselves (those already plugged in too) once their subsystem runs.
    if (!controllersStarted_) {
        // Set before the attempt, so a failed start is not repeated on every later poll.
        controllersStarted_ = true;
        // Starting the controller subsystem would also start SDL's events, hence the first test.
        // SDL's events must therefore be running before the first poll for controllers to be
        // started here.
        if (SDL_WasInit(SDL_INIT_EVENTS) && !SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no controllers when it fails
    }
    // The loop empties the queue, so everything that arrived since the last poll lands in the same
    // frame.
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

// Appends at most one input event for each SDL event and leaves earlier entries in the list alone.
void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::NotifyFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::NotifyFocus(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key gives one press and one release.
            if (e.key.repeat) break;
            // The sym is the key under the user's keyboard layout, not its physical position.
            if (KeyCode k = KeyCodeFromSdl(e.key.keysym.sym); k != KeyCode::None)
                out.push_back(KeyEvent{k, e.type == SDL_KEYDOWN});
            break;
        case SDL_TEXTINPUT:
            // SDL delivers typed text as UTF-8, and one event may carry several characters.
            out.push_back(TextEvent{e.text.text});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches. The finger cases below report those, so
            // letting them through here would count one tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers buttons 1 left, 2 middle, 3 right; ours are 0 left, 1 right, 2 middle.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : e.button.button - 1;
            // Side buttons take the last branch above: SDL's 4 becomes 3 and its 5 becomes 4,
            // which keeps them clear of 0 to 2.
            out.push_back(MouseButtonEvent{button, e.type == SDL_MOUSEBUTTONDOWN,
                                           {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(MouseMoveEvent{{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With reversed ("natural") scrolling SDL reports the opposite sign, and multiplying
            // by -1 turns it back.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The precise values keep the fractions of a smooth wheel or touchpad, which the
            // integer fields would lose.
            out.push_back(MouseWheelEvent{{e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mirror image of the mouse check: touches that SDL made from the mouse are
            // already reported as mouse events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const TouchAction action = e.type == SDL_FINGERDOWN ? TouchAction::Down
                                       : e.type == SDL_FINGERUP ? TouchAction::Up
                                                                : TouchAction::Move;
            // SDL gives touch positions in 0..1 of the window.
            const glm::vec2 pos{e.tfinger.x * static_cast<float>(Screen::width()),
                                e.tfinger.y * static_cast<float>(Screen::height())};
            // The position is now in pixels: a touch at (0.5, 0.25) on a 1280 by 720 screen
            // becomes (640, 180). The finger id ties the down, move and up events of one touch
            // together.
            out.push_back(TouchEvent{static_cast<std::int64_t>(e.tfinger.fingerId), action, pos});
            break;
        }
        // SDL sends button and axis events only for opened controllers. The handle is not stored,
        // and a controller that fails to open is not announced.
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here; the controller is known by its instance id after.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                out.push_back(ControllerDeviceEvent{SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), true});
            break;
        // Here `which` is already the instance id, the same number that was announced on
        // connection. The removal is reported even when no open controller is found for it.
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
            out.push_back(ControllerDeviceEvent{e.cdevice.which, false});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The event carries no controller id, so the buttons of several controllers cannot be
            // told apart later on.
            if (const ControllerButton b = PadButtonFromSdl(e.cbutton.button); b != ControllerButton::Count)
                out.push_back(ControllerButtonEvent{b, e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Scales SDL's signed 16-bit range to about -1..1: 16384 gives roughly 0.5. No dead
            // zone is applied.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            // SDL counts the sticks' y downwards; ours is up.
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: out.push_back(ControllerAxisEvent{ControllerAxis::LeftX, v}); break;
                case SDL_CONTROLLER_AXIS_LEFTY: out.push_back(ControllerAxisEvent{ControllerAxis::LeftY, -v}); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: out.push_back(ControllerAxisEvent{ControllerAxis::RightX, v}); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: out.push_back(ControllerAxisEvent{ControllerAxis::RightY, -v}); break;
                // The triggers arrive as axes too and end here without an event.
                default: break;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
