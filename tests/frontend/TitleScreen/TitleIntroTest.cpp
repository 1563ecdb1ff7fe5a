// The title intro on the fixed clock: the start-up panels in order from empty preferences, the
// preferences written when they should be, the auto-close, the keyboard close, and a second start
// that shows no panel.

#include "tests/frontend/TitleScreen/TitleWorld.h"

namespace title_test {
namespace {

using Qor::Vor::MainMenuController;

class TitleIntro : public TitleWorld {
protected:
    static bool Shown(const char* panel) { return Active(Panel(panel)); }
    static bool FirstStartFlag() { return QorPlayerPrefs::GetBool(MainMenuController::kPrefFirstStartup, true); }
    static bool IntroFlag() { return QorPlayerPrefs::GetBool(MainMenuController::kPrefVelmoraNetIntroReminder, true); }
    static bool VersionStored() { return QorPlayerPrefs::HasKey(MainMenuController::kPrefLastKnownVersion); }
    void Press(const char* key) {
        host.PlayScript(std::string("1f key ") + key);
        host.Step(2);
    }
    static constexpr double kFrame = 1.0 / 60.0;
};

TEST_F(TitleIntro, TheSceneLoadsWithoutErrors) {
    ASSERT_NE(LoadTitle(), nullptr);
    ASSERT_NE(transitions, nullptr);
    ASSERT_NE(options, nullptr);
    Run(1.0);
    for (const auto& entry : host.headless().log().entries())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

TEST_F(TitleIntro, AFirstStartShowsThePanelsInOrderAndWritesEachFlagOnTime) {
    ASSERT_NE(LoadTitle(), nullptr);
    // The reminder opens 1.5 s after the intro animation; nothing else is open meanwhile.
    const double reminder = TimeWhen([] { return Shown("Companion Reminder"); });
    ASSERT_GT(reminder, 0.0);
    EXPECT_FALSE(Shown("Content Update"));
    EXPECT_FALSE(Shown("Account Intro"));
    EXPECT_TRUE(FirstStartFlag());

    // Return closes it; the flag is written as it begins to close.
    Press("Return");
    EXPECT_FALSE(FirstStartFlag());

    // A first installation has no stored version: the new-content panel follows; Space closes it.
    ASSERT_GT(TimeWhen([] { return Shown("Content Update"); }), 0.0);
    EXPECT_FALSE(Shown("Companion Reminder"));
    Press("Space");
    ASSERT_GT(TimeWhen([] { return Shown("Account Intro"); }), 0.0);
    EXPECT_FALSE(Shown("Content Update"));

    // The logo and buttons come once the last panel is gone; the introduction's flag 0.25 s later,
    // the version 1.5 s after the logo and buttons began to fade in.
    EXPECT_FALSE(Active("Menu Root/UI Root/Title View/Logo"));
    Press("Return");
    const double closed = TimeWhen([] { return !Shown("Account Intro"); });
    const double buttons = TimeWhen([] { return Active("Menu Root/UI Root/Title View/Logo"); });
    EXPECT_NEAR(buttons, closed, 2 * kFrame);
    const double flag = TimeWhen([] { return !IntroFlag(); });
    EXPECT_NEAR(flag - closed, 0.25, 2 * kFrame);
    EXPECT_FALSE(VersionStored());
    const double version = TimeWhen([] { return VersionStored(); });
    EXPECT_NEAR(version - buttons, 1.5, 2 * kFrame);
    EXPECT_EQ(QorPlayerPrefs::GetString(MainMenuController::kPrefLastKnownVersion), Qor::Common::Version::AppVersion());
    EXPECT_TRUE(menu->IntroDone());
}

TEST_F(TitleIntro, APanelLeftAloneClosesAt20SecondsAndOneClosedByHandIsNotClosedAgain) {
    ASSERT_NE(LoadTitle(), nullptr);
    const double reminder = TimeWhen([] { return Shown("Companion Reminder"); });
    ASSERT_GT(reminder, 0.0);
    // Left alone: it starts closing (the flag written) after 20 s, not before.
    Run(19.9);
    EXPECT_TRUE(FirstStartFlag());
    const double closing = TimeWhen([] { return !FirstStartFlag(); });
    EXPECT_NEAR(closing - reminder, 20.0, 2 * kFrame);

    // The new-content panel is closed by hand after 5 s; the introduction panel opens after it.
    const double content = TimeWhen([] { return Shown("Content Update"); });
    ASSERT_GT(content, 0.0);
    Run(5.0);
    Press("Return");
    const double intro = TimeWhen([] { return Shown("Account Intro"); });
    ASSERT_GT(intro, 0.0);
    // The new-content panel's own timer runs out while the introduction is open: nothing closes.
    Run(content + 20.5 - engine::Time::time());
    EXPECT_TRUE(Shown("Account Intro"));
    EXPECT_TRUE(IntroFlag());
    // The introduction closes on its own timer.
    const double introGone = TimeWhen([] { return !Shown("Account Intro"); });
    EXPECT_GT(introGone - intro, 20.0);
    EXPECT_LT(introGone - intro, 20.5);
}

TEST_F(TitleIntro, ASecondStartShowsNoPanel) {
    SeenEveryPanel();
    ASSERT_NE(LoadTitle(), nullptr);
    bool anyPanel = false;
    const double done = TimeWhen([&] {
        anyPanel = anyPanel || Shown("Companion Reminder") || Shown("Content Update") || Shown("Account Intro");
        return menu->IntroDone();
    });
    ASSERT_GT(done, 0.0);
    EXPECT_FALSE(anyPanel);
    // Uncovered after about 3.9 s (3 s for the bundle manager that never comes), 2.5 s of camera, 1.5 s of buttons.
    EXPECT_LT(done, 9.0);
}

}  // namespace
}  // namespace title_test
