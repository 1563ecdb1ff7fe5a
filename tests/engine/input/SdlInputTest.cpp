// SDL events into input events: synthetic mouse-from-touch and touch-from-mouse events are
// dropped; the window's close asks the application to quit.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/input/SdlInput.h"

namespace engine {
namespace {

// Hands hand-built SDL events to SdlInput::Translate and checks which engine events come out. Each
// test fills in just the fields that matter on a zeroed SDL_Event, and this helper returns the
// result as a fresh list, so an empty list means the event was dropped. A window close is the
// exception in that it yields no input event but sets the quit request on Application.
std::vector<InputEvent> Translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    SdlInput::Translate(e, out);
    return out;
}

TEST(SdlInput, SyntheticEventsAreDroppedAndRealOnesKept) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 5;
    e.button.y = 6;
    // SDL marks mouse events it made from a touch with this id. Keeping them would report one tap
    // as both a finger and a click.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Translate(e).empty());
    e.button.which = 0;
    auto real = Translate(e);
    ASSERT_EQ(real.size(), 1u);
    EXPECT_EQ(std::get<MouseButtonEvent>(real[0]).button, 1) << "SDL's right button is our button 1";

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Translate(m).empty());

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // The mirror case: this touch id marks finger events that SDL made from the mouse.
    f.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_TRUE(Translate(f).empty());
    f.tfinger.touchId = 7;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.5f;
    auto touch = Translate(f);
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(std::get<TouchEvent>(touch[0]).finger, 3);
    EXPECT_EQ(std::get<TouchEvent>(touch[0]).action, TouchAction::Down);
}

TEST(SdlInput, KeysMapToKeyCodesAndRepeatsAreIgnored) {
    EXPECT_EQ(KeyCodeFromSdl(SDLK_a), KeyCode::A);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_F3), KeyCode::F3);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_KP_7), KeyCode::Keypad7);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_LEFT), KeyCode::LeftArrow);
    // A key with no counterpart in KeyCode maps to None.
    EXPECT_EQ(KeyCodeFromSdl(SDLK_CAPSLOCK), KeyCode::None);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_SPACE;
    // A nonzero repeat marks the system's auto-repeat of a held key, which is not a new press.
    k.key.repeat = 1;
    EXPECT_TRUE(Translate(k).empty());
}

TEST(SdlInput, WindowCloseAsksToQuit) {
    // The quit request is static state shared by the whole process, so it is cleared before the
    // check and again afterwards to keep it from reaching other tests.
    Application::Reset();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(Translate(e).empty());
    EXPECT_TRUE(Application::quitRequested());
    Application::Reset();
}


TEST(SdlInput, ControllerButtonsAndSticksBecomeControllerEvents) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    auto pressed = Translate(b);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(std::get<ControllerButtonEvent>(pressed[0]).button, ControllerButton::RightShoulder);
    EXPECT_TRUE(std::get<ControllerButtonEvent>(pressed[0]).down);
    b.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;  // not one of ours
    EXPECT_TRUE(Translate(b).empty());

    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // Full deflection scales to 1 and the sign is then flipped, since the engine's y points up:
    // 32767 becomes -1.
    a.caxis.value = 32767;  // SDL's y points down
    auto moved = Translate(a);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(std::get<ControllerAxisEvent>(moved[0]).axis, ControllerAxis::LeftY);
    EXPECT_FLOAT_EQ(std::get<ControllerAxisEvent>(moved[0]).value, -1.0f);
}

}  // namespace
}  // namespace engine
