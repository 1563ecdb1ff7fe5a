// Graphic settings against a null display running at 1920 x 1080: defaults, a resolution change
// that turns full screen off first, the borderless full screen, one label per size, quality
// labels by text key.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Localization.h"
#include "framework/Common/Settings/GraphicSettings.h"
#include "framework/Tools/QorPlayerPrefs.h"

namespace Qor::Tests {
namespace {

using Common::GraphicSettings;

// Describes a display that starts in the borderless mode and offers 1920 x 1080 at two refresh
// rates, so three resolutions should give two labels.
engine::testing::HeadlessHostOptions Desktop() {
    engine::testing::HeadlessHostOptions o;
    o.display.current = {1920, 1080, 60};
    o.display.resolutions = {{1280, 720, 60}, {1920, 1080, 50}, {1920, 1080, 60}};
    o.display.mode = engine::FullScreenMode::FullScreenWindow;
    return o;
}

class Graphics : public ::testing::Test {
protected:
    Graphics() : host(Desktop()) {}
    // Adding the component is enough to set the settings up; the tests read them straight
    // afterwards without stepping a frame.
    void Create() { engine::GameObject::Create("Settings")->AddComponent<GraphicSettings>(); }
    engine::testing::HeadlessHost host;
};

TEST_F(Graphics, WithNothingStoredTheScreenAndTheHighestLevelAreTheDefaults) {
    Create();
    EXPECT_EQ(GraphicSettings::Resolution(), "1920 x 1080");
    EXPECT_TRUE(GraphicSettings::Fullscreen());
    EXPECT_TRUE(GraphicSettings::VSync());
    EXPECT_EQ(GraphicSettings::Quality(), GraphicSettings::QualityCount() - 1);
    EXPECT_EQ(GraphicSettings::ResolutionLabels(), (std::vector<std::string>{"1280 x 720", "1920 x 1080"}))
        << "one label for two refresh rates";
    // The labels keep the order of the display's list, so 1280 x 720 is index 0 and the current
    // size is index 1.
    EXPECT_EQ(GraphicSettings::ResolutionIndex(), 1);
    Create();  // a second creation adds no labels
    EXPECT_EQ(GraphicSettings::ResolutionLabels().size(), 2u);
}

TEST_F(Graphics, ASmallerResolutionTurnsFullScreenOffFirst) {
    Create();
    // Drops what creation logged, so that entries[0] below is the first message of the resolution
    // change itself.
    host.log().Clear();
    GraphicSettings::SetResolution("1280 x 720");
    EXPECT_FALSE(GraphicSettings::Fullscreen());
    EXPECT_EQ(host.display().fullScreenMode(), engine::FullScreenMode::Windowed);
    EXPECT_EQ(host.display().size(), glm::ivec2(1280, 720));
    // The new width is also written to the stored preferences, not just applied to the display.
    EXPECT_EQ(QorPlayerPrefs::GetInt(GraphicSettings::PREFERENCE_RESOLUTION_WIDTH), 1280);
    const auto entries = host.log().entries();
    // An ASSERT, because the next lines read the first and last entries. Together they fix the
    // order: the window mode changes before the size does.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Setting Display mode to Windowed");
    EXPECT_EQ(entries.back().message, "Setting Resolution to 1280 x 720");
    EXPECT_EQ(GraphicSettings::ResolutionIndex(), 0);
}

TEST_F(Graphics, FullScreenIsTheBorderlessDesktopAndNothingHappensWhenAlreadyOn) {
    Create();
    host.log().Clear();
    GraphicSettings::SetFullscreen(true);
    // The display starts in full screen, so asking for it again must return before anything is
    // logged.
    EXPECT_EQ(host.log().entries().size(), 0u);
    // Leaves full screen, so that the next call has a real change to make. That change also brings
    // the resolution back from 1280 x 720 to the desktop's 1920 x 1080.
    GraphicSettings::SetResolution("1280 x 720");
    GraphicSettings::SetFullscreen(true);
    EXPECT_EQ(host.display().fullScreenMode(), engine::FullScreenMode::FullScreenWindow);
    EXPECT_TRUE(GraphicSettings::Fullscreen());
    EXPECT_EQ(GraphicSettings::Resolution(), "1920 x 1080");
    EXPECT_TRUE(host.log().Has(engine::LogType::Log, "Setting Display mode to Fullscreen"));
}

TEST_F(Graphics, QualityAndVSyncAreAppliedStoredAndLogged) {
    Create();
    GraphicSettings::SetQuality(1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(GraphicSettings::Quality(), 1);
    EXPECT_TRUE(host.log().Has(engine::LogType::Log, "Setting QualityLevel to Low"));
    GraphicSettings::SetVSync(false);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    EXPECT_FALSE(GraphicSettings::VSync());
    EXPECT_TRUE(host.log().Has(engine::LogType::Log, "Disabling VSync Count"));
    host.log().Clear();
    // A text that does not have the form of two numbers around an x is reported as an error.
    GraphicSettings::SetResolution("wide");
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Invalid resolution: wide"));
    // The two values just outside the valid range of 0 to size - 1. Each message contains its own
    // level, so the log needs no clearing between rounds, and level 1 from above must stay in
    // force in both the engine and the settings.
    for (const int level : {-1, static_cast<int>(engine::QualitySettings::names().size())}) {
        GraphicSettings::SetQuality(level);
        EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Invalid quality level: " + std::to_string(level)));
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1) << "refused";
        EXPECT_EQ(GraphicSettings::Quality(), 1);
    }
}

TEST_F(Graphics, QualityLabelsAreLookedUpUnderUpperCaseKeys) {
    // The key is UI_ followed by the level's name in upper case, with its space kept. Only this
    // one key is loaded, yet the list must still hold a label for every level.
    ASSERT_TRUE(engine::ui::Localization::LoadCsv("KEY,English\nUI_VERY HIGH,Very high!\n", "test.csv"));
    Create();
    const auto labels = GraphicSettings::LocalizedQualityLabels();
    ASSERT_EQ(labels.size(), engine::QualitySettings::names().size());
    EXPECT_EQ(labels[4], "Very high!");
}

}  // namespace
}  // namespace Qor::Tests
