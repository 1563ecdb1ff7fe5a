// The development shortcuts, and the layout helpers that follow the screen's shape.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "services/interface/UserInterface/InterfaceSwitcher.h"
#include "services/interface/UserInterface/LayoutHelpers.h"
#include "tests/services/foundation/LocalizationTestSupport.h"
#include "tests/services/interface/KitWorld.h"

using namespace VelmoraNet::UserInterface;
using VelmoraNet::Foundation::Language;
using engine::KeyCode;
using kit_test::DisplayMode;
using kit_test::KitWorld;

namespace {

TEST(SwitcherTest, ControlAltKeysSwitchDisplayModeAndLanguage) {
    // Files and system language are declared before the world, so they are in place when its
    // services start and are released after it, in reverse order of declaration.
    velm_test::ResourceFolder files({{"en-US.xlf", velm_test::Xliff("en-US", {velm_test::Text("Hello", "Hello")})},
                                     {"fr-FR.xlf", velm_test::Xliff("fr-FR", {velm_test::Text("Hello", "Bonjour")})}});
    velm_test::SystemLanguage english("en_US.UTF-8");
    KitWorld w({.languages = {Language::en_US, Language::fr_FR}, .resources = files.path()});
    w.SetDisplayMode(DisplayMode::Regular);
    auto* switcher = engine::GameObject::Create("Switcher")->AddComponent<InterfaceSwitcher>();
    // The order of this list gives the function keys their meaning: F1 is the first language, F2
    // the second.
    ASSERT_EQ(switcher->Languages(), (std::vector<Language>{Language::en_US, Language::fr_FR}));
    LocalizationManager* localization = w.root()->Service<LocalizationManager>();

    // One key stroke, and the mode and language expected after it.
    struct Case {
        std::vector<KeyCode> held;
        KeyCode pressed;
        DisplayMode mode;
        Language language;
    };
    // The cases run in one world and each starts from the state the last one left, so their order
    // matters: the F3 row expects Big because the B row set it. Left and right keys count alike,
    // even mixed. With two languages F3 points past the end and selects the last, fr_FR.
    const Case cases[] = {
        {{}, KeyCode::S, DisplayMode::Regular, Language::en_US},                                  // S alone
        {{KeyCode::LeftControl}, KeyCode::B, DisplayMode::Regular, Language::en_US},              // no Alt
        {{KeyCode::LeftControl, KeyCode::LeftAlt}, KeyCode::S, DisplayMode::Small, Language::en_US},
        {{KeyCode::RightControl, KeyCode::RightAlt}, KeyCode::B, DisplayMode::Big, Language::en_US},
        {{KeyCode::LeftControl, KeyCode::RightAlt}, KeyCode::F3, DisplayMode::Big, Language::fr_FR},  // past the end
        {{KeyCode::LeftControl, KeyCode::LeftAlt}, KeyCode::F1, DisplayMode::Big, Language::en_US},
        {{KeyCode::LeftControl, KeyCode::LeftAlt}, KeyCode::R, DisplayMode::Regular, Language::en_US},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pressed));
        w.Keys(c.held, c.pressed);
        // Both values are checked after every stroke, so a key that switches one must leave the
        // other alone.
        EXPECT_EQ(w.preferences().InterfaceDisplayMode(), c.mode);
        EXPECT_EQ(localization->CurrentLanguage(), c.language);
    }
}

TEST(LayoutHelpersTest, AnAspectRatioAdjusterFollowsTheScreenAndItsOrientation) {
    struct Case {
        glm::ivec2 window;
        // The adjuster's factor of 2 multiplies the screen's ratio in landscape and divides it in
        // portrait: 1920 / 1080 x 2 = 3.556, but 1080 / 1920 / 2 = 0.28125.
        float ratio;
    };
    for (const Case c : {Case{{1920, 1080}, 1920.0f / 1080.0f * 2.0f}, Case{{1080, 1920}, 0.28125f}}) {
        KitWorld w({.window = c.window});
        auto* go = engine::GameObject::Create("Fitted");
        // Inactive until the factor is set, so the first ratio worked out already includes it.
        go->SetActive(false);
        engine::ui::EnsureRect(go);
        // The adjuster is given no reference to the fitter; it writes to the one on its own
        // object.
        auto* fitter = go->AddComponent<engine::ui::AspectRatioFitter>();
        go->AddComponent<AspectRatioAdjuster>()->_customAdjuster = 2.0f;
        go->SetActive(true);
        w.Step();
        EXPECT_NEAR(fitter->aspectRatio, c.ratio, 1e-4f);
        // Portrait means strictly narrower than high.
        EXPECT_EQ(AspectRatioAdjuster::IsPortrait(), c.window.x < c.window.y);
    }
}

TEST(LayoutHelpersTest, AnOrientationAdjusterAppliesAnchorsOnlyWhenTheOrientationChanges) {
    // Equal sides are the edge of that rule. The landscape anchors must be chosen below, since 800
    // < 800 is false.
    KitWorld w({.window = {800, 800}});  // square: landscape, and not portrait
    EXPECT_FALSE(UITools::IsPortrait());
    auto* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::ui::UIRoot>();
    auto* go = engine::GameObject::Create("Adjusted", screen->transform());
    go->SetActive(false);
    auto* rect = engine::ui::EnsureRect(go);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Offsets are distances from the anchors. They must survive each change of anchors, so the
    // rectangle grows or shrinks with the anchors instead of staying where it was.
    rect->SetOffsets({-10, -20}, {10, 20});
    auto* adjuster = go->AddComponent<OrientationAdjuster>();
    adjuster->_portraitMinAnchor = {0, 0.2f};
    adjuster->_portraitMaxAnchor = {1, 0.8f};
    adjuster->_landscapeMinAnchor = {0.25f, 0};
    adjuster->_landscapeMaxAnchor = {0.75f, 1};
    go->SetActive(true);
    // The first frame counts as a change of orientation, so the landscape anchors arrive without
    // the screen having turned.
    w.Step();
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.25f, 0));
    EXPECT_EQ(rect->offsetMin(), glm::vec2(-10, -20)) << "the offsets it was made with";

    // Anchors set by hand remain, because the adjuster compares orientations and not the anchors
    // themselves.
    rect->SetAnchors({0, 0}, {0, 0});
    w.Step();
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 0)) << "the same orientation: nothing";

    // 600 x 1000 is portrait, so the next step replaces the anchors set by hand above.
    w.display().setSize({600, 1000});
    w.Step();
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 0.2f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1, 0.8f));
    EXPECT_EQ(rect->offsetMax(), glm::vec2(10, 20));
}

}  // namespace
