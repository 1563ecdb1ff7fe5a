// The responsive pop-up: its arithmetic by display mode and strategy, its fades, and a template
// set up wrongly.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "services/interface/UserInterface/ResponsivePopUp.h"
#include "tests/services/interface/KitWorld.h"

using namespace VelmoraNet::UserInterface;
using kit_test::DisplayMode;
using kit_test::KitWorld;

namespace {

/// A pop-up root (canvas, scaler, panel) with a window; `fields` are more of its settings.
std::string PopUpTemplate(const std::string& fields, bool withPanel = true, bool withRoot = true) {
    // The pieces have to join into valid JSON. Each optional component brings its own trailing
    // comma and ResponsivePopUp stands last without one, while `fields` follows the container path
    // directly and so must be empty or begin with a comma. Without a root, a plain UIRect takes
    // the place of the canvas. The window's offsets of -10 and 10 make it 20 x 20 until a layout
    // resizes it.
    return R"({"objects": [{"name": "PopUp", "components": [)" +
           std::string(withRoot ? R"({"type": "UIRoot", "referenceResolution": [1080, 1920]},)" : R"({"type": "UIRect"},)") +
           std::string(withPanel ? R"({"type": "UIPanel"},)" : "") +
           R"({"type": "ResponsivePopUp", "container": "PopUp/Window")" + fields + R"(}],
        "children": [{"name": "Window", "components": [{"type": "UIRect", "offsetMin": [-10, -10], "offsetMax": [10, 10]}]}]}]})";
}

// Plain pointers into the made objects, which the world's scene keeps. All are null when the
// template could not be made, so a test can check `popUp` before using the others.
struct Made {
    ResponsivePopUp* popUp = nullptr;
    engine::ui::UIRoot* scaler = nullptr;
    engine::ui::UIRect* window = nullptr;
};

Made MakePopUp(KitWorld& w, const std::string& fields) {
    engine::GameObject* go = w.Make(PopUpTemplate(fields));
    if (!go) return {};
    // The template gives the root a single child, so child 0 is the window.
    return {go->GetComponent<ResponsivePopUp>(), go->GetComponent<engine::ui::UIRoot>(),
            go->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::UIRect>()};
}

TEST(ResponsivePopUpTest, SizesAndScalesTheWindowByDisplayModeAndStrategy) {
    struct Case {
        const char* name;
        glm::ivec2 window;
        DisplayMode mode;
        std::string fields;
        // The ratio of the mode: 0.9 for Small, 0.6 for Regular, 0.4 for Big unless `bigRatio`
        // replaces it. A screen limit then cuts it further: with the height limited to 0.25, Small
        // gives 0.9 x 0.25 = 0.225.
        float scale;
        // For a fixed size the longer side is brought to 1920 and the other follows: 800 x 600 is
        // enlarged by 2.4 to 1920 x 1440, and 600 x 800 to 1440 x 1920. Filling the space gives a
        // square of 1920.
        glm::vec2 reference;
        // A fixed size is kept as it is. FillSpace takes the shape of the root: a 1000 x 2000
        // window has aspect 0.5, so the container is 1920 x 0.5 = 960 wide and 1920 high.
        glm::vec2 container;
    };
    const Case cases[] = {
        {"Small, default ratio", {1080, 1920}, DisplayMode::Small,
         R"(, "globalSettings": {"strategy": "FixedSize", "size": [800, 600]})", 0.9f, {1920, 1440}, {800, 600}},
        {"Big, default ratio", {1080, 1920}, DisplayMode::Big,
         R"(, "globalSettings": {"strategy": "FixedSize", "size": [800, 600]})", 0.4f, {1920, 1440}, {800, 600}},
        {"Regular, a tall fixed size", {1080, 1920}, DisplayMode::Regular,
         R"(, "globalSettings": {"strategy": "FixedSize", "size": [600, 800]})", 0.6f, {1440, 1920}, {600, 800}},
        {"FillSpace on a 1:2 root", {1000, 2000}, DisplayMode::Regular,
         R"(, "globalSettings": {"strategy": "FillSpace"})", 0.6f, {1920, 1920}, {960, 1920}},
        {"per mode: the Big settings", {1000, 2000}, DisplayMode::Big,
         R"(, "responsiveScope": "PerDisplayMode", "regularSettings": {"strategy": "FixedSize", "size": [800, 600]},
              "bigSettings": {"strategy": "FillSpace"}, "bigRatio": 0.5)", 0.5f, {1920, 1920}, {960, 1920}},
        {"height limits shorter than the width's", {1000, 2000}, DisplayMode::Small,
         R"(, "globalSettings": {"strategy": "FillSpace"}, "screenHeightLimits": [0, 0.25])", 0.9f * 0.25f,
         {1920, 1920}, {960, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitWorld w({.window = c.window});
        // The mode is set before the pop-up is made, so its first layout already uses it. No step
        // follows; the layout is complete when MakePopUp returns.
        w.SetDisplayMode(c.mode);
        Made m = MakePopUp(w, c.fields);
        ASSERT_NE(m.popUp, nullptr);
        EXPECT_NEAR(m.window->transform()->localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(m.window->transform()->localScale().z, c.scale, 1e-5f);
        EXPECT_NEAR(m.scaler->referenceResolution().x, c.reference.x, 0.01f);
        EXPECT_NEAR(m.scaler->referenceResolution().y, c.reference.y, 0.01f);
        EXPECT_NEAR(m.window->size().x, c.container.x, 0.01f);
        EXPECT_NEAR(m.window->size().y, c.container.y, 0.01f);
        // With both anchors at the centre, the size checked above is the window's own and owes
        // nothing to the stretch of its parent.
        EXPECT_EQ(m.window->anchorMin(), glm::vec2(0.5f));
        EXPECT_EQ(m.window->anchorMax(), glm::vec2(0.5f));
    }
}

TEST(ResponsivePopUpTest, LaysOutAgainOnceAFrameWhenTheDisplayModeChanges) {
    KitWorld w;
    w.SetDisplayMode(DisplayMode::Small);
    Made m = MakePopUp(w, "");
    int layouts = 0;
    // The listener is added after the first layout, so the count starts with the changes below.
    m.popUp->OnUpdateFinished.Add([&] { ++layouts; });
    w.SetDisplayMode(DisplayMode::Big);
    // A second notice in the same frame must not lead to a second layout; the request is
    // remembered and carried out once, in the next step.
    w.SetDisplayMode(DisplayMode::Big);
    EXPECT_FLOAT_EQ(m.window->transform()->localScale().x, 0.9f) << "not before the next frame";
    w.Step();
    EXPECT_EQ(layouts, 1);
    EXPECT_FLOAT_EQ(m.window->transform()->localScale().x, 0.4f);
    // Three idle frames show that the request was cleared, and that layout does not simply run
    // every frame.
    w.Step(3);
    EXPECT_EQ(layouts, 1);
}

TEST(ResponsivePopUpTest, FadesInOverAboutEighteenFramesAtSixtyFramesASecond) {
    KitWorld w;
    // The automatic fade is off, so the fade measured here starts with the call below and from a
    // transparent panel.
    Made m = MakePopUp(w, R"(, "autoFadeOnEnable": false)");
    auto* panel = m.popUp->GetComponent<engine::ui::UIPanel>();
    bool done = false;
    m.popUp->FadeIn([&] { done = true; });
    // FadeIn takes its first step inside the call, without waiting for a frame. From alpha 0 that
    // step adds the frame time divided by the fade's duration.
    EXPECT_NEAR(panel->alpha(), 1.0f / 60.0f / ResponsivePopUp::fadeDuration, 1e-4f) << "the first step changes it";
    // Counting starts at 1 because the call above was already one step. The limit of 60 ends the
    // loop if the panel never becomes opaque.
    int frames = 1;
    while (panel->alpha() < 1.0f && frames < 60) {
        w.Step();
        ++frames;
    }
    // Eighteen steps of 1/60 s make 0.3 s. A nineteenth is allowed because the added fractions may
    // end just below 1 after the eighteenth.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 19);
    EXPECT_FALSE(done) << "the completion follows the frame that made it opaque";
    w.Step();
    EXPECT_TRUE(done);

    done = false;
    m.popUp->FadeOut([&] { done = true; });
    // The call itself takes the first step, up to eighteen more finish the fade and one further
    // frame runs the completion. That makes nineteen, so twenty frames are enough.
    w.Step(20);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
}

TEST(ResponsivePopUpTest, WithoutAFadeTheCompletionRunsAtOnce) {
    // fadeDisplay off, and fadeDisplay on with no panel to fade (an Error, then the same).
    struct Case {
        const char* name;
        bool fadeDisplay;
        bool withPanel;
        bool error;
    };
    for (const Case c : {Case{"fadeDisplay off", false, true, false}, Case{"no panel", true, false, true}}) {
        SCOPED_TRACE(c.name);
        KitWorld w;
        engine::GameObject* go =
            w.Make(PopUpTemplate(std::string(R"(, "fadeDisplay": )") + (c.fadeDisplay ? "true" : "false"), c.withPanel));
        auto* popUp = go->GetComponent<ResponsivePopUp>();
        // Counted rather than flagged, so a completion that ran twice would fail as well.
        int calls = 0;
        popUp->FadeOut([&] { ++calls; });
        // No step comes between the call and this check: with nothing to fade, the completion must
        // run before FadeOut returns.
        EXPECT_EQ(calls, 1);
        // Compared with the expected flag in both cases, so the error must also be absent when
        // fading is merely turned off.
        EXPECT_EQ(kit_test::Logged(w.log(), engine::LogType::Error,
                                   "[Error][ResponsivePopUp] Fading needs a canvas group (a UIPanel on the pop-up's "
                                   "root); the pop-up is shown as it is"),
                  c.error);
    }
}

TEST(ResponsivePopUpTest, APopUpWithoutItsCanvasIsSwitchedOff) {
    KitWorld w;
    // The object itself is still made, with its window; what is lacking is the UIRoot that the
    // component looks for on its own object.
    engine::GameObject* go = w.Make(PopUpTemplate("", true, false));
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(kit_test::Logged(w.log(), engine::LogType::Error,
                                 "[Error][ResponsivePopUp] ResponsivePopUp belongs on the pop-up's root element, which "
                                 "holds the canvas and its scaler (UIRoot); the pop-up is switched off"));
    // Switching the object on again must not revive the component. A layout would have resized the
    // window, which still has the 20 x 20 of the template.
    go->SetActive(true);
    w.Step();
    EXPECT_EQ(go->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::UIRect>()->size(), glm::vec2(20.0f))
        << "nothing else of the component runs";
}

}  // namespace
