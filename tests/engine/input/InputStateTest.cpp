// The per-frame input state: touch phases and deltas, mouse buttons, keys, text, multi-touch.

#include <gtest/gtest.h>

#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// Feeds scripted or posted input to a headless host and checks what the static Input calls report
// after each step. The order is the same throughout: queue the input, step the host, then read,
// because the answers describe the frame just stepped. Down, Up, text and wheel values last one
// frame, while held keys and buttons stay until their release. The fixed 800 by 600 window lets
// the tests work out the flip from top-based script coordinates to bottom-based screen ones.
testing::HeadlessHostOptions Screen800x600() { return {.display = {.size = {800, 600}}}; }

TEST(InputState, ATapBeginsOnOneFrameAndEndsOnTheNext) {
    testing::HeadlessHost host(Screen800x600());
    host.PlayScript("1f tap 100 50");
    host.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The script's y of 50 is measured from the top, so the touch reads 600 - 50 = 550.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 550)) << "screen points count from the bottom";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    host.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputState, ADragMovesEachFrameWithDeltasThatAddUpToTheDistance) {
    testing::HeadlessHost host(Screen800x600());
    host.PlayScript("1f drag 100 300 400 300 6f");
    std::vector<TouchPhase> phases;
    glm::vec2 travelled{0};
    // Nine steps run past the end of the six-frame drag, so frames without a touch do occur and
    // are skipped.
    for (int i = 0; i < 9; ++i) {
        host.Step();
        if (Input::touchCount() == 0) continue;
        phases.push_back(Input::GetTouch(0).phase);
        travelled += Input::GetTouch(0).deltaPosition;
    }
    // At least three phases are needed for the loop below to have a middle one to check; the first
    // and last are tested apart.
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    for (std::size_t i = 1; i + 1 < phases.size(); ++i) EXPECT_EQ(phases[i], TouchPhase::Moved);
    // The deltas must add up to 400 - 100 = 300 across and nothing in height, so no frame's
    // movement is lost or counted twice.
    EXPECT_EQ(travelled, glm::vec2(300, 0));
}

TEST(InputState, MouseButtonsAndWheel) {
    testing::HeadlessHost host(Screen800x600());
    // A click without a button number uses button 0. Each click goes down on its frame and up on
    // the next, so the second one, on frame 3, starts after the first has been released.
    host.PlayScript("1f click 10 20\n1f scroll 0 -2\n3f click 30 40 1");
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 580, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, -2));
    host.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The wheel delta belongs to one frame and falls back to zero when no new scroll arrives.
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse makes no touches";
}

TEST(InputState, KeysAreHeldBetweenPressAndReleaseAndTextCollectsPerFrame) {
    testing::HeadlessHost host;
    // keydown holds the key until its own keyup on frame 4, whereas key presses on frame 2 and
    // releases on frame 3.
    host.PlayScript("1f keydown LeftShift\n1f text Ab\n2f key Backspace\n4f keyup LeftShift\n");
    host.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::inputString(), "Ab");
    host.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    // Pressing Backspace also puts a backspace character into the frame's text, though the script
    // has no text action here.
    EXPECT_EQ(Input::inputString(), "\b");
    host.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
    EXPECT_EQ(Input::inputString(), "");
    host.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::anyKey());
}

TEST(InputState, WithMultiTouchOffOnlyTheFirstFingerIsSeen) {
    testing::HeadlessHost host(Screen800x600());
    Input::setMultiTouchEnabled(false);
    host.input().Post(TouchEvent{1, TouchAction::Down, {10, 10}});
    host.input().Post(TouchEvent{2, TouchAction::Down, {20, 20}});
    host.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position.x, 10);
    // Finger 2 went down while multi-touch was off, so its move must not disturb the one visible
    // touch, which stays Stationary.
    host.input().Post(TouchEvent{2, TouchAction::Move, {30, 30}});
    host.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::setMultiTouchEnabled(true);
    host.input().Post(TouchEvent{3, TouchAction::Down, {40, 40}});
    host.Step();
    // Three fingers are down but only two are counted: turning multi-touch back on does not bring
    // back the finger ignored earlier. The second touch reports id 1, so ids are handed out from
    // zero and are not the posted finger numbers.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST(InputState, WithoutAnInputSystemEverythingIsNeutral) {
    // No host exists in this test, so the static calls have to answer with empty values by
    // themselves.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::inputString(), "");
}


TEST(InputState, ControllersCountAndTheirButtonsAndAxesReadLikeKeys) {
    testing::HeadlessHost host(Screen800x600());
    host.input().Post(ControllerDeviceEvent{3, true});
    host.input().Post(ControllerDeviceEvent{4, true});
    // Press and release are posted before the same step. Applying both at once would hide the
    // press, so the release is held over and the button reads as down for one whole frame.
    host.input().Post(ControllerButtonEvent{ControllerButton::A, true});
    host.input().Post(ControllerButtonEvent{ControllerButton::A, false});  // waits for the next frame
    host.input().Post(ControllerAxisEvent{ControllerAxis::LeftY, -3.0f});
    host.Step();
    EXPECT_EQ(Input::connectedControllerCount(), 2);
    EXPECT_TRUE(Input::GetControllerButtonDown(ControllerButton::A));
    EXPECT_TRUE(Input::GetControllerButton(ControllerButton::A));
    EXPECT_FLOAT_EQ(Input::GetControllerAxis(ControllerAxis::LeftY), -1.0f) << "clamped";
    host.Step();
    EXPECT_FALSE(Input::GetControllerButton(ControllerButton::A));
    EXPECT_FALSE(Input::GetControllerButtonDown(ControllerButton::A));

    // The last controller going away lets go of what it held.
    host.input().Post(ControllerButtonEvent{ControllerButton::B, true});
    // This step makes B held before the controllers leave. LeftY also still carries its -1 from
    // the first frame, so both have something to be reset.
    host.Step();
    host.input().Post(ControllerDeviceEvent{3, false});
    host.input().Post(ControllerDeviceEvent{4, false});
    host.Step();
    EXPECT_EQ(Input::connectedControllerCount(), 0);
    EXPECT_FALSE(Input::GetControllerButton(ControllerButton::B));
    EXPECT_FLOAT_EQ(Input::GetControllerAxis(ControllerAxis::LeftY), 0.0f);
}

}  // namespace
}  // namespace engine
