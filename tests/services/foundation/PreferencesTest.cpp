/*
 * These tests pin down how Preferences picks an interface display mode and tracks the screen's
 * orientation. One table feeds screen sizes through DiagonalLengthInch into DisplayModeForDevice.
 * The fixture tests share an in-memory key-value store and a fake display, so each test decides
 * what is saved and how big the screen is. A saved mode is preferred to the derived one, while the
 * orientation comes from the aspect and needs a camera tagged as the main one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/foundation/Utils/Extensions.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using DisplayMode = Preferences::DisplayMode;
using Orientation = Preferences::Orientation;
using VelmoraNet::Utils::Extensions::ScreenExtension;

namespace {

TEST(PreferencesDisplayMode, TheDeviceRuleBySizeInInches) {
    struct Case {
        engine::DeviceType device;
        int width, height;
        float dpi;
        DisplayMode expected;
    };
    // Each diagonal is the square root of width² + height², divided by the dpi: 2560x1440 gives
    // 2937 pixels, and 2937 / 96 is 30.6 inches. The console row would measure about 46 inches and
    // still expects Small, so size does not decide there.
    const Case cases[] = {
        {engine::DeviceType::Handheld, 1080, 1920, 480.0f, DisplayMode::Small},   // about 4.6 inches
        {engine::DeviceType::Handheld, 1080, 1920, 10.0f, DisplayMode::Regular},  // 150 dpi used: 14.7
        {engine::DeviceType::Desktop, 2560, 1440, 96.0f, DisplayMode::Big},       // about 30.6
        {engine::DeviceType::Desktop, 1280, 720, 150.0f, DisplayMode::Regular},   // about 9.8
        {engine::DeviceType::Console, 3840, 2160, 96.0f, DisplayMode::Small},
        {engine::DeviceType::Unknown, 1280, 720, 96.0f, DisplayMode::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Preferences::DisplayModeForDevice(c.device, ScreenExtension::DiagonalLengthInch(c.width, c.height, c.dpi)),
                  c.expected)
            << c.width << "x" << c.height << " at " << c.dpi;
}

class PreferencesTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so preferences exists before the store and the
    // display are installed. The tests rely on it reading both later, when it is asked.
    PreferencesTest() {
        KeyValueStore::SetInstance(std::make_shared<NonPersistentKeyValueStore>());
        engine::Screen::Install(&display);
    }
    // The body of a destructor runs before the members are destroyed, so Screen drops its pointer
    // while display still exists.
    ~PreferencesTest() override {
        engine::Screen::Install(nullptr);
        KeyValueStore::ResetInstance();
    }
    engine::testing::HeadlessWorld world;
    engine::NullDisplay display{engine::NullDisplayDef{.size = {2560, 1440}, .dpi = 96.0f}};
    Preferences preferences;
};

TEST_F(PreferencesTest, ASavedModeWinsAndAnUnreadableOneIsIgnored) {
    KeyValueStore::SetString("DisplayMode", "Small");
    EXPECT_EQ(preferences.InterfaceDisplayMode(), DisplayMode::Small);

    // A second object is used because the first has already answered with Small.
    Preferences unreadable;
    KeyValueStore::SetString("DisplayMode", "Huge");
    EXPECT_EQ(unreadable.InterfaceDisplayMode(), DisplayMode::Big) << "the desktop rule for a 30-inch screen";
    EXPECT_EQ(KeyValueStore::GetString("DisplayMode"), "Huge") << "the derived mode is not saved";
}

TEST_F(PreferencesTest, SettingTheSameModeStillRaisesAndRewrites) {
    int raised = 0;
    preferences.InterfaceDisplayModeDidChange.Add([&] { ++raised; });
    preferences.SetInterfaceDisplayMode(DisplayMode::Regular);
    // Deleting the key shows that the second call writes again instead of stopping at an equal
    // value.
    KeyValueStore::DeleteKey("DisplayMode");
    preferences.SetInterfaceDisplayMode(DisplayMode::Regular);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(KeyValueStore::GetString("DisplayMode"), "Regular");
    EXPECT_EQ(preferences.InterfaceDisplayMode(), DisplayMode::Regular);
}

TEST_F(PreferencesTest, OrientationFollowsTheMainCamerasAspect) {
    int aspectChanges = 0, orientationChanges = 0;
    preferences.AspectDidChange.Add([&] { ++aspectChanges; });
    preferences.InterfaceOrientationDidChange.Add([&] { ++orientationChanges; });
    preferences.Refresh();
    EXPECT_EQ(aspectChanges, 0) << "no camera: nothing";
    EXPECT_EQ(preferences.Aspect(), 0.0f);

    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->setTag("MainCamera");
    go->AddComponent<engine::Camera>();
    // The aspect moves from 0 to 1000 / 1000 = 1, which counts as horizontal. No explicit Refresh
    // comes between the resize and the reading, yet both events must have been raised once by
    // then.
    display.setSize({1000, 1000});
    EXPECT_EQ(preferences.InterfaceOrientation(), Orientation::Horizontal) << "a square screen";
    EXPECT_EQ(aspectChanges, 1);
    EXPECT_EQ(orientationChanges, 1);
    preferences.Refresh();
    EXPECT_EQ(aspectChanges, 1) << "unchanged: no event";

    display.setSize({720, 1280});
    EXPECT_EQ(preferences.InterfaceOrientation(), Orientation::Vertical);
    EXPECT_EQ(orientationChanges, 2);
}

}  // namespace
