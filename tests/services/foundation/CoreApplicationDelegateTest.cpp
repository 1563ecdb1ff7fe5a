/*
 * Checks the application delegate's debug tools, mostly by driving it and comparing what reaches a
 * recording debug contents host. A test builds a root with chosen debug parameters, then taps in
 * normalised screen coordinates or feeds scripted pixel taps through the input system. Five taps
 * in the corner within a second flip the contents between shown and hidden, and the host's call
 * list shows what was displayed, for example "show+console" and then "hide". The remaining tests
 * cover activity logging and the console's reaction to quitting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using engine::LogType;
using velm_test::HasBody;

namespace {

class DelegateTest : public ::testing::Test {
protected:
    // Builds a root with the given switches and returns its delegate, which belongs to the root's
    // world and not to the caller. The host is set here, before a test can tap, so the first show
    // is already recorded.
    CoreApplicationDelegate* Make(bool enableConsole, bool useStandardActivation) {
        auto params = std::make_shared<DebugToolsParameters>();
        params->enableConsole = enableConsole;
        params->useStandardActivation = useStandardActivation;
        params->consoleSize = 10;
        CoreApplicationDelegate* d = services.MakeRoot({.debugTools = params})->coreApplicationDelegate();
        d->SetDebugContentsHost(host);
        return d;
    }
    // Presses are handed straight to the delegate with no frame in between, so a series takes no
    // world time unless a test advances it. The default point, 0.9 by 0.95, lies inside the
    // corner, which begins beyond 0.8 on the vertical axis.
    void Tap(CoreApplicationDelegate* d, int times, float x = 0.9f, float y = 0.95f) {
        for (int i = 0; i < times; ++i) d->HandleDebugToolsPress(x, y);
    }
    velm_test::ServicesWorld services;
    std::shared_ptr<velm_test::RecordingHost> host = std::make_shared<velm_test::RecordingHost>();
};

TEST_F(DelegateTest, ConsoleExistsOnlyWhenEnabled) {
    EXPECT_NE(Make(true, false)->console(), nullptr);
}

TEST_F(DelegateTest, NoConsoleWithoutTheSwitch) {
    CoreApplicationDelegate* d = Make(false, true);
    EXPECT_EQ(d->console(), nullptr);
    d->DisplayConsoleContent();
    // The frames give a deferred display the chance to reach the host, so an empty call list means
    // the request was dropped and not merely delayed.
    services.Step(2);
    EXPECT_TRUE(host->calls.empty());
    Tap(d, 5);  // the hub shows, without a console tab
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show"}));
}

TEST_F(DelegateTest, FiveCornerTapsToggleTheDebugContents) {
    CoreApplicationDelegate* d = Make(true, true);
    Tap(d, 4);
    EXPECT_TRUE(host->calls.empty());
    Tap(d, 1);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show+console"}));
    EXPECT_TRUE(d->IsCommunityHubDebugContentDisplayed());
    // The count starts over after a toggle: taps 6 to 10 form a full second series, and it hides
    // what the first one showed.
    Tap(d, 5);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show+console", "hide"}));
    EXPECT_FALSE(d->IsCommunityHubDebugContentDisplayed());
}

/// An application's delegate with debug contents of its own.
class GameDelegate : public CoreApplicationDelegate {
protected:
    void AddCommunityHubDebugContents(CommunityHubContents& contents) override {
        // Growing the list keeps the entries already in it, so the console stays first and the two
        // new ones follow as "app+app".
        contents.resize(contents.size() + 2);  // the hub's panels stand in as empty entries here
    }
};

TEST_F(DelegateTest, ASubclassAddsItsOwnDebugContentsAfterTheConsole) {
    auto params = std::make_shared<DebugToolsParameters>();
    params->enableConsole = true;
    // This delegate is added to a bare object and not made by MakeRoot, so the parameters and the
    // host have to be passed in by hand before the first toggle.
    auto* d = engine::GameObject::Create("Game")->AddComponent<GameDelegate>();
    d->SetDebugToolsParameters(params);
    d->SetDebugContentsHost(host);
    d->ToggleCommunityHubDebugContent();
    d->ToggleCommunityHubDebugContent();
    d->ToggleCommunityHubDebugContent();
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show+console+app+app", "hide", "show+console+app+app"}))
        << "made anew each time they are shown";
}

TEST_F(DelegateTest, TapsOutsideTheCornerNeitherCountNorEndASeries) {
    CoreApplicationDelegate* d = Make(true, true);
    Tap(d, 2);
    Tap(d, 3, 0.5f, 0.95f);  // left of the corner
    Tap(d, 3, 0.9f, 0.8f);   // on the edge: not beyond 0.8
    EXPECT_TRUE(host->calls.empty());
    // The two earlier corner taps still count: 2 + 3 = 5, although six taps missed the corner in
    // between.
    Tap(d, 3);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show+console"}));
}

TEST_F(DelegateTest, SeriesRestartsWhenItsFirstTapIsMoreThanASecondOld) {
    CoreApplicationDelegate* d = Make(true, true);
    Tap(d, 4);
    // The clock moves 1.1 s past the four taps, so the fifth arrives too late to complete their
    // series.
    services.world().Advance(1.1);
    Tap(d, 1);  // starts a new series of one
    EXPECT_TRUE(host->calls.empty());
    Tap(d, 4);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show+console"}));
}

TEST_F(DelegateTest, CornerTapsAreReadFromTheInputEachFrame) {
    CoreApplicationDelegate* d = Make(false, true);
    engine::InputSystem input(services.world().world());
    // Window pixels from the top-left: four taps in the top-right corner, one elsewhere, one more in it.
    auto script = engine::ScriptedInput::Parse(
        "1f tap 1250 10\n3f tap 1250 10\n5f tap 1250 10\n7f tap 1250 10\n9f tap 20 700\n11f tap 1270 5\n",
        "taps");
    ASSERT_TRUE(script) << script.error().message;
    input.AddSource(script->get());
    // Ten frames cover the corner taps of frames 1, 3, 5 and 7 and the stray one of frame 9, which
    // leaves the series at four. The tap of frame 11 falls within the next three steps and
    // completes it.
    services.Step(10);
    EXPECT_TRUE(host->calls.empty());
    services.Step(3);
    // The script is declared after the input system and so is destroyed before it; its source is
    // taken out while it still exists.
    input.RemoveSource(script->get());
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(d->IsCommunityHubDebugContentDisplayed());
}

TEST_F(DelegateTest, GestureNeedsStandardActivation) {
    CoreApplicationDelegate* d = Make(true, false);
    Tap(d, 10);
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(DelegateTest, ActivityIsLoggedWhenItChanges) {
    CoreApplicationDelegate* d = Make(false, false);
    services.Step();  // started: active
    EXPECT_TRUE(d->isApplicationActive());
    engine::Application::NotifyPause(true);
    EXPECT_FALSE(d->isApplicationActive());
    engine::Application::NotifyPause(false);
    // Losing focus adds its own line but no second "Set IsApplicationActive" line. On pausing, the
    // activity line comes before the pause line; on resuming it comes after.
    engine::Application::NotifyFocus(false);
    const std::vector<std::string> expected{
        "[Info][CoreApplicationDelegate] Set IsApplicationActive booted:False",
        "[Info][CoreApplicationDelegate] OnApplicationPause pause:True",
        "[Info][CoreApplicationDelegate] OnApplicationPause pause:False",
        "[Info][CoreApplicationDelegate] Set IsApplicationActive booted:True",
        "[Info][CoreApplicationDelegate] OnApplicationFocus focus:False",
    };
    std::vector<std::string> seen;
    // Other parts of the root log at the same level, so only the delegate's own lines are
    // compared, in the order they were logged.
    for (const auto& b : velm_test::Bodies(services.log(), LogType::Log))
        if (b.find("[CoreApplicationDelegate]") != std::string::npos) seen.push_back(b);
    EXPECT_EQ(seen, expected);
}

TEST_F(DelegateTest, QuittingStopsTheConsolesListening) {
    CoreApplicationDelegate* d = Make(true, false);
    ASSERT_TRUE(d->console()->IsListening());
    engine::Application::NotifyQuitting();
    EXPECT_FALSE(d->console()->IsListening());
}

}  // namespace
