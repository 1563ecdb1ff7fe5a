// Screen and quality settings: resolution and full-screen changes are applied and reported, on
// the null display and on a real (offscreen) SDL window.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// Drives the static Screen and QualitySettings interfaces and reads each change back through them.
// Screen acts on whichever display is installed: the headless host supplies one with a pretended
// desktop mode, and the offscreen test installs a real SDL window and removes it again at the end.
// Requests that cannot be met are logged and leave the settings usable. Quality levels are indices
// into a table of names, and the vsync count reaches the renderer only when a frame is stepped.
TEST(Screen, ResolutionAndFullScreenChangesAreAppliedAndReported) {
    // The window size and the desktop mode differ, so the width after going full screen shows
    // which of the two was used: 1920 comes from .current.
    testing::HeadlessHost host({.display = {.size = {1280, 720}, .current = {1920, 1080, 60}}});
    EXPECT_FALSE(Screen::fullScreen());
    Screen::SetResolution(1024, 600, false);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);

    Screen::setFullScreen(true);  // borderless: the window covers the desktop
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::FullScreenWindow);
    EXPECT_EQ(Screen::width(), 1920);

    Screen::setFullScreen(false);
    EXPECT_FALSE(Screen::fullScreen());
    // A width of 0 is no valid size; the refusal shows in the log, as the call returns nothing to
    // check.
    Screen::SetResolution(0, 600, false);
    EXPECT_TRUE(host.log().Contains("could not be set"));
}

TEST(Screen, AnOffscreenWindowAppliesAndReportsChanges) {
    // The last argument 0 keeps a driver already chosen in the environment. The variable must be
    // set before the window is created, when SDL picks its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Window::Create({.width = 320, .height = 200});
    ASSERT_TRUE(window) << window.error().message;
    // Passes a plain pointer, while the local window remains the owner.
    Screen::Install(window->get());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_FALSE(Screen::fullScreen());
    ASSERT_FALSE(Screen::resolutions().empty());
    EXPECT_GT(Screen::currentResolution().width, 0);

    Screen::SetResolution(400, 300, false);
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    Screen::setFullScreen(true);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::FullScreenWindow);
    Screen::setFullScreen(false);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);
    // Takes the pointer out before window is destroyed at the end of the scope, or Screen would be
    // left pointing at a dead window.
    Screen::Install(nullptr);
}

TEST(Screen, ResolutionTextsAndModeNumbers) {
    EXPECT_EQ((Resolution{1920, 1080, 60}).ToString(), "1920 x 1080 @ 60Hz");
    // A refresh rate of 0 is left out of the text.
    EXPECT_EQ((Resolution{800, 600, 0}).ToString(), "800 x 600");
    // These numbers are fixed values, so reordering the enumerators would break this check.
    EXPECT_EQ(static_cast<int>(FullScreenMode::FullScreenWindow), 1);
    EXPECT_EQ(static_cast<int>(FullScreenMode::Windowed), 3);
}

TEST(QualitySettings, LevelsByNameAndVSync) {
    testing::HeadlessHost host;
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    // Levels count from 0, so the highest of six is 5.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5) << "the highest level by default";
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(host.log().Contains("Quality level 9 is not in the quality table"));
    ASSERT_TRUE(QualitySettings::SetNames({"Low", "High"}));
    // Level 2 does not exist in a table of two, so the current level ends up at 1, the last one.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // An empty table is refused, since no level could be valid in it.
    EXPECT_FALSE(QualitySettings::SetNames({}));

    EXPECT_TRUE(host.renderer().vsync());
    QualitySettings::setVSyncCount(0);
    host.Step();
    EXPECT_FALSE(host.renderer().vsync()) << "the renderer applies the count at its next frame";
}

}  // namespace
}  // namespace engine
