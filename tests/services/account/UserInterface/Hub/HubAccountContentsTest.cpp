// The hub's login banner and account panel against the account-service stand-in: the banner's
// state-to-display table and its auto-collapse, the panel's details, its row or column body, and
// its password request.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/Account/LoginBannerContentController.h"
#include "services/interface/UserInterface/Account/UserAccountContentController.h"
#include "tests/services/account/HubFixture.h"

namespace account_test {
namespace {

using namespace VelmoraNet::UserInterface;
using BannerState = LoginBannerContentController::State;
using Display = LoginBannerContentController::DisplayState;

// Gives the tests a bare object that carries a UIRect, under `parent` when one is passed and with
// a null parent transform otherwise. Callers reach the object through the rect's gameObject() to
// add a label or a button to it.
engine::ui::UIRect* Rect(const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    return engine::ui::EnsureRect(go);
}

// Builders for the two components under test. Both assemble the object while it is inactive and
// activate it last, so the component becomes active with its references already set. A test that
// builds one per loop pass destroys it at the end of the pass.
class HubAccountContentsTest : public HubTest {
protected:
    /// A banner made in code: a sliding content and its three reference positions.
    LoginBannerContentController* MakeBanner(bool autoCollapse = true) {
        engine::GameObject* go = engine::GameObject::Create("Banner");
        go->SetActive(false);
        engine::ui::EnsureRect(go);
        auto* banner = go->AddComponent<LoginBannerContentController>();
        banner->contentTransform = Rect("Content", go);
        banner->expandedTransformRef = Rect("Full", go);
        banner->collapsedTransformRef = Rect("Partial", go);
        banner->hiddenTransformRef = Rect("Hidden", go);
        // Set before activation, so the banner is not active for a moment with a setting the test
        // did not ask for.
        banner->SetAllowAutoCollapse(autoCollapse);
        go->SetActive(true);
        return banner;
    }

    /// An account panel made in code with the parts the tests read.
    UserAccountContentController* MakePanel(glm::vec2 containerSize) {
        engine::GameObject* go = engine::GameObject::Create("Account");
        go->SetActive(false);
        engine::ui::EnsureRect(go);
        auto* panel = go->AddComponent<UserAccountContentController>();
        panel->container = Rect("Body", go);
        // The container's proportions choose the body's direction, so they are fixed before the
        // panel becomes active: 400 by 300 is wider than high and gives a row.
        panel->container->SetSize(containerSize);
        // Each part sits on an object of its own, because the panel shows and hides them
        // separately and the tests read activeSelf of each.
        panel->registeredLabel = Rect("Registered", go)->gameObject()->AddComponent<engine::ui::UILabel>();
        panel->getMyPasswordResultLabel = Rect("Result", go)->gameObject()->AddComponent<engine::ui::UILabel>();
        panel->getMyPasswordButton = Rect("Password", go)->gameObject()->AddComponent<engine::ui::UIButton>();
        panel->updateMyEmailButton = Rect("UpdateEmail", go)->gameObject()->AddComponent<engine::ui::UIButton>();
        go->SetActive(true);
        return panel;
    }
};

// Every row puts the banner into a known display, enters the row's state and reads the resulting
// display at once, with no frame stepped in between.
TEST_F(HubAccountContentsTest, BannerDisplayFollowsItsStateByTheTable) {
    struct Case {
        BannerState state;
        Display current, expected;
    };
    // The result depends on the display the banner comes from as well as on the state.
    // Authenticating, for example, leaves Partial and TemporaryFull alone but turns Full into
    // TemporaryFull and Hidden into Partial.
    const Case cases[] = {
        {BannerState::NotAuthenticated, Display::Full, Display::Full},
        {BannerState::NotAuthenticated, Display::Partial, Display::Full},
        {BannerState::Authenticating, Display::Partial, Display::Partial},
        {BannerState::Authenticating, Display::TemporaryFull, Display::TemporaryFull},
        {BannerState::Authenticating, Display::Full, Display::TemporaryFull},
        {BannerState::Authenticating, Display::Hidden, Display::Partial},
        {BannerState::Authenticated, Display::TemporaryFull, Display::TemporaryFull},
        {BannerState::Authenticated, Display::Hidden, Display::TemporaryFull},
        {BannerState::Error, Display::Full, Display::Partial},
        {BannerState::Unknown, Display::Hidden, Display::Partial},
    };
    LoginBannerContentController* banner = MakeBanner();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + " from " + std::to_string(static_cast<int>(c.current)));
        // Moves to some other state first, so that entering the row's state is a real change: the
        // Error row goes by way of Unknown, the others by way of Error. The start display is set
        // after this step because the step can move the display itself, as the row from Full to
        // Partial on Error shows.
        banner->Set_State(c.state == BannerState::Error ? BannerState::Unknown : BannerState::Error);
        banner->Set_DisplayState(c.current);
        banner->Set_State(c.state);
        EXPECT_EQ(banner->_DisplayState(), c.expected);
    }
    // Each display state aims at its reference.
    banner->Set_DisplayState(Display::Hidden);
    EXPECT_EQ(banner->Target(), banner->hiddenTransformRef.get());
    banner->Set_DisplayState(Display::Full);
    EXPECT_EQ(banner->Target(), banner->expandedTransformRef.get());
}

// Runs the same sign-in with and without auto-collapse. The steps of 3.9 and 0.2 seconds end just
// before and just after the four seconds (4.1 in total), which pins the timer between them.
TEST_F(HubAccountContentsTest, SigningInOpensTheBannerForFourSecondsWhenAutoCollapseIsAllowed) {
    for (bool autoCollapse : {true, false}) {
        SCOPED_TRACE(autoCollapse ? "auto-collapse" : "stays open");
        // The second pass would otherwise begin with the account that the first one signed in, and
        // the banner would not start as NotAuthenticated.
        gate().LogOut();
        LoginBannerContentController* banner = MakeBanner(autoCollapse);
        services.world->Step();
        EXPECT_EQ(banner->_State(), BannerState::NotAuthenticated);
        EXPECT_EQ(banner->_DisplayState(), Display::Full);
        SignIn(kWanderer);
        // The banner hears of the sign-in some frames later, once the account's details have come.
        ASSERT_TRUE(StepUntil([&] { return banner->_State() == BannerState::Authenticated; }));
        EXPECT_EQ(banner->_DisplayState(), Display::TemporaryFull);
        services.world->StepSeconds(3.9);
        EXPECT_EQ(banner->_DisplayState(), Display::TemporaryFull);
        services.world->StepSeconds(0.2);
        // Without auto-collapse the display keeps the name TemporaryFull, although nothing closes
        // it.
        EXPECT_EQ(banner->_DisplayState(), autoCollapse ? Display::Partial : Display::TemporaryFull);
        if (autoCollapse) {
            // A tap on the partial banner opens it again for another four seconds.
            banner->OnBannerClicked();
            // The tap takes effect without a frame and starts a whole new period, so the same 3.9
            // and 0.2 seconds are measured again.
            EXPECT_EQ(banner->_DisplayState(), Display::TemporaryFull);
            EXPECT_TRUE(banner->CollapseTimerRunning());
            services.world->StepSeconds(3.9);
            EXPECT_EQ(banner->_DisplayState(), Display::TemporaryFull);
            services.world->StepSeconds(0.2);
            EXPECT_EQ(banner->_DisplayState(), Display::Partial);
            // Changing the setting stops a running timer.
            banner->OnBannerClicked();
            banner->SetAllowAutoCollapse(false);
            EXPECT_FALSE(banner->CollapseTimerRunning());
        }
        // Removes this pass's banner, so that the next sign-in is watched by the new one alone.
        engine::Destroy(banner->gameObject());
    }
}

// Signs in three accounts whose records differ and checks which parts of a fresh panel are shown
// for each.
TEST_F(HubAccountContentsTest, AccountPanelShowsWhatTheRecordAllows) {
    struct Case {
        const Login* login;
        // Decides the e-mail button too: exactly one of the two is expected to show.
        bool passwordButton;
        bool joinDateKnown;
    };
    // Wanderer's e-mail is validated; Newcomer's is not; Drifter's record has no join date.
    for (const Case& c : {Case{&kWanderer, true, true}, Case{&kNewcomer, false, true}, Case{&kDrifter, false, false}}) {
        SCOPED_TRACE(c.login->name);
        gate().LogOut();
        SignIn(*c.login);
        UserAccountContentController* panel = MakePanel({400, 300});
        // The user's details may take some frames to reach the panel, and the parts are read only
        // once it reports valid data.
        ASSERT_TRUE(StepUntil([&] { return panel->CurrentState() == UserAccountContentController::State::ValidUserData; }));
        EXPECT_EQ(panel->getMyPasswordButton->gameObject()->activeSelf(), c.passwordButton);
        EXPECT_EQ(panel->updateMyEmailButton->gameObject()->activeSelf(), !c.passwordButton);
        // The result label stays hidden until a password request has ended.
        EXPECT_FALSE(panel->getMyPasswordResultLabel->gameObject()->activeSelf());
        // Compares two truth values, so it checks both directions: the text must be "?" when the
        // join date is unknown and must not be "?" when it is known.
        EXPECT_EQ(panel->registeredLabel->text() == "?", !c.joinDateKnown);
        engine::Destroy(panel->gameObject());
    }
}

// Counts layout passes while the container changes size. The aspect goes from 400/300 (about 1.33)
// to 500/300 (about 1.67), both above one, and then to 300/500 (0.6), and only the last change
// crosses one.
TEST_F(HubAccountContentsTest, AccountPanelRelaysItsBodyOnlyAcrossAnAspectOfOne) {
    SignIn(kWanderer);
    UserAccountContentController* panel = MakePanel({400, 300});
    services.world->Step(3);
    ASSERT_EQ(panel->CurrentState(), UserAccountContentController::State::ValidUserData);
    EXPECT_EQ(panel->LayoutPasses(), 1);
    EXPECT_TRUE(panel->container->gameObject()->GetComponent<engine::ui::HorizontalLayoutGroup>());

    panel->container->SetSize({500, 300});  // still landscape
    services.world->Step(3);
    EXPECT_EQ(panel->LayoutPasses(), 1);

    panel->container->SetSize({300, 500});  // portrait: a column
    services.world->Step(3);
    EXPECT_EQ(panel->LayoutPasses(), 2);
    // The row's group has to be gone, not merely joined by the column's.
    EXPECT_FALSE(panel->container->gameObject()->GetComponent<engine::ui::HorizontalLayoutGroup>());
    EXPECT_TRUE(panel->container->gameObject()->GetComponent<engine::ui::VerticalLayoutGroup>());
}

// Clicks twice with no frame between, so the second click surely falls while the first request is
// still running.
TEST_F(HubAccountContentsTest, ASecondPasswordRequestWhileOneRunsIsIgnored) {
    SignIn(kWanderer);
    UserAccountContentController* panel = MakePanel({400, 300});
    services.world->Step(2);
    // Taken as a baseline, so the check at the end measures what the two clicks added.
    const std::size_t before = RecordOf("DELETE", "/main/v1/user/me/password").size();
    panel->OnGetMyPasswordButtonClicked();
    // The request counts as pending as soon as the click returns; this is what the second click
    // runs into.
    EXPECT_TRUE(panel->PasswordRequestPending());
    panel->OnGetMyPasswordButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return !panel->PasswordRequestPending(); }));
    EXPECT_EQ(RecordOf("DELETE", "/main/v1/user/me/password").size(), before + 1);
    // Once the request has ended, the result label takes the place of the button.
    EXPECT_TRUE(panel->getMyPasswordResultLabel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->getMyPasswordButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace account_test
