// Alerts: set-up, buttons and their order, the click that fades, destroys and only then acts, the
// two-button limit, and a reused alert.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "services/interface/UserInterface/Alerts/AlertController.h"
#include "services/interface/UserInterface/Alerts/AlertControllerButton.h"
#include "tests/services/interface/KitWorld.h"

using namespace VelmoraNet::UserInterface;
using Style = AlertController::ButtonStyle;
using kit_test::KitWorld;

namespace {

// Drives real alerts in a KitWorld by stepping frames and clicking where buttons are drawn, then
// reads the widgets, the log and the counters raised by the actions. An alert asked for while a
// dialog is still alive reuses that dialog, and otherwise a new one is made, so the tests hold a
// Ref, which turns false once the dialog is destroyed. Fades take frames: tests step past the
// fade-in before they click, and past the fade-out before they expect the action to have run.
engine::ui::UIButton* Button(AlertController* a, int i) { return a->_ui.buttons[static_cast<std::size_t>(i)].get(); }
bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
std::string LabelOf(engine::ui::UIButton* b) { return b->GetComponentInChildren<engine::ui::UILabel>()->text(); }

/// Clicks a button where it is drawn.
void ClickOn(KitWorld& w, engine::ui::UIButton* b) {
    // Takes the middle of the rect, {0.5, 0.5} of its size, through world space to screen pixels.
    // The press and release go in as posted mouse events rather than a direct call on the button,
    // and Click() steps two frames, so a fade may already be under way on return.
    const engine::ui::UIRect* r = b->GetComponent<engine::ui::UIRect>();
    w.Click(engine::ui::UIRoot::WorldToScreen(r->WorldPoint({0.5f, 0.5f})));
}

TEST(AlertTest, AMessageWithoutTitleShowsNoHeaderAndNoButtonsUntilActionsAreAdded) {
    KitWorld w;
    AlertController* alert = AlertController::InstantiateAlertController("", "Only a message");
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(Shown(alert->_ui.header.get()));
    EXPECT_TRUE(Shown(alert->_ui.content.get()));
    EXPECT_EQ(alert->MessageLabel()->text(), "Only a message");
    EXPECT_FALSE(Shown(Button(alert, 0)));
    EXPECT_FALSE(Shown(Button(alert, 1)));
    // The empty title leaves nothing between the two spaces in front of the dash.
    EXPECT_TRUE(kit_test::Logged(w.log(), engine::LogType::Log, "[Info][AlertController]  - Only a message"));

    // Actions take the buttons in the order they are added, so Keep gets button 0 and Delete
    // button 1. A null callback is accepted.
    alert->AddAction("Keep", Style::Default, nullptr);
    alert->AddAction("Delete", Style::Destructive, nullptr);
    EXPECT_TRUE(Shown(Button(alert, 0)));
    EXPECT_TRUE(Shown(Button(alert, 1)));
    EXPECT_EQ(LabelOf(Button(alert, 0)), "Keep");
    EXPECT_EQ(LabelOf(Button(alert, 1)), "Delete");
    EXPECT_EQ(Button(alert, 1)->GetComponent<engine::ui::UISprite>()->spriteName(), "ButtonDestructive");
    // The throw must leave the list as it was: the size checked next is still 2.
    EXPECT_THROW(alert->AddAction("Third", Style::Default, nullptr), std::out_of_range);
    EXPECT_EQ(alert->actions().size(), 2u);
}

TEST(AlertTest, AStyleWithoutItsOwnSpritesLooksLikeTheDefault) {
    KitWorld w;
    AlertController* alert = AlertController::InstantiateAlertController("Title", "Message");
    alert->AddAction("Cancel", Style::Cancel, nullptr);
    auto* look = Button(alert, 0)->GetComponent<AlertControllerButton>();
    // The style is kept as Cancel; only the sprites fall back to the default ones.
    EXPECT_EQ(look->Style(), Style::Cancel);
    EXPECT_EQ(Button(alert, 0)->GetComponent<engine::ui::UISprite>()->spriteName(), "Button");
    EXPECT_EQ(Button(alert, 0)->pressedSprite, "ButtonPressed");
}

TEST(AlertTest, AClickSwitchesTheButtonOffFadesDestroysAndThenActs) {
    KitWorld w;
    AlertController* alert = AlertController::InstantiateAlertController("Leave?", "The game is saved.");
    engine::Ref<AlertController> ref = alert;
    auto* panel = alert->GetComponent<engine::ui::UIPanel>();
    int acted = 0;
    // Starts at a value that differs from the expected 0, so the check below can only pass if the
    // action has read the panel.
    float alphaWhenActing = -1.0f;
    alert->AddAction("Leave", Style::Default, [&] {
        ++acted;
        alphaWhenActing = panel->alpha();
    });
    w.Step(30);  // faded in
    ClickOn(w, Button(alert, 0));
    EXPECT_FALSE(Button(alert, 0)->isEnabled());
    EXPECT_EQ(acted, 0) << "not before the fade";
    EXPECT_TRUE(ref);
    w.Step(25);
    EXPECT_EQ(acted, 1);
    EXPECT_FLOAT_EQ(alphaWhenActing, 0.0f);
    EXPECT_FALSE(ref) << "destroyed";
    EXPECT_TRUE(kit_test::Logged(w.log(), engine::LogType::Log, "[Info][AlertController] Dismiss"));

    // The next alert makes the dialog anew.
    AlertController* next = AlertController::InstantiateAlertController("Again", "");
    ASSERT_NE(next, nullptr);
    // An empty message hides the content, just as an empty title hides the header.
    EXPECT_FALSE(Shown(next->_ui.content.get()));
}

TEST(AlertTest, AReusedAlertRunsNoneOfTheFirstOnesActionsAndItsButtonsWorkAgain) {
    KitWorld w;
    AlertController* first = AlertController::InstantiateAlertController("First", "One");
    int firstActed = 0, secondActed = 0;
    first->AddAction("One", Style::Default, [&] { ++firstActed; });
    w.Step(30);
    ClickOn(w, Button(first, 0));  // switched off, fading out with the first action pending
    ASSERT_FALSE(Button(first, 0)->isEnabled());

    AlertController* second = AlertController::InstantiateAlertController("Second", "Two");
    // The same pointer comes back because the first dialog is still alive in mid-fade; it is reset
    // instead of being made again.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(kit_test::Logged(w.log(), engine::LogType::Warning,
                                 "[Warning][AlertController] Try to InstantiateAlertController twice, previous alert "
                                 "will be lost"));
    EXPECT_EQ(second->TitleLabel()->text(), "Second");
    EXPECT_FALSE(Shown(Button(second, 0)));
    // The click had switched this button off, so the reset has to switch it on again or the second
    // alert could not be answered.
    EXPECT_TRUE(Button(second, 0)->isEnabled());
    second->AddAction("Two", Style::Default, [&] { ++secondActed; });
    // Longer than the 25 frames within which a fade-out ends in the click test. Had the first one
    // gone on, the dialog would be destroyed and firstActed raised by now.
    w.Step(40);
    EXPECT_EQ(firstActed, 0);
    ASSERT_TRUE(engine::Ref<AlertController>(second)) << "the cancelled fade-out destroyed nothing";
    EXPECT_FLOAT_EQ(second->GetComponent<engine::ui::UIPanel>()->alpha(), 1.0f);

    ClickOn(w, Button(second, 0));
    w.Step(25);
    EXPECT_EQ(firstActed, 0);
    EXPECT_EQ(secondActed, 1);
}

TEST(AlertTest, AnActionMayOpenTheNextAlert) {
    KitWorld w;
    AlertController* first = AlertController::InstantiateAlertController("First", "One");
    AlertController* opened = nullptr;
    // The action runs while the first dialog is on its way out, so the request for the second must
    // not be answered with that dialog.
    first->Dismiss([&] { opened = AlertController::InstantiateAlertController("Second", "Two"); });
    w.Step(25);
    ASSERT_NE(opened, nullptr);
    engine::Ref<AlertController> ref = opened;
    // Two more frames let a pending destruction take effect; the Ref would turn false if the
    // action had been handed the old dialog.
    w.Step(2);
    EXPECT_TRUE(ref) << "not the dialog that was going away";
}

}  // namespace
