// The message script actions on the scripted board, answered by taps on the real pop-up and drawer.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "play/GraphActions/Vor/DisplayMessageActions.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "tests/play/GraphActions/Vor/ScriptedBoardWorld.h"

namespace acttest {
namespace {

// A script shows its message, the test taps a button of the real pop-up or the monster drawer, and
// the world is stepped past the half-second fade before the script's end state is read. Logging
// happens at the tap, so the log can be checked before the fade is over. Between two runs of one
// script, RESET brings it back, while the log keeps growing within a test, which is why later
// checks compare its size.
class MessageActionsTest : public ScriptedBoardWorld {};

TEST_F(MessageActionsTest, APlainMessageLogsOnNextAndSendsNextHalfASecondLater) {
    Go("Plain");
    EXPECT_TRUE(MessageViewManager::IsVisible());
    EXPECT_TRUE(Logged().empty());
    TapNext();
    EXPECT_EQ(Logged(), (std::vector<std::string>{"The gate creaks open."}));
    // 0.4 seconds fall short of the half-second fade; the 0.2 that follow make 0.6 and pass it.
    world.StepSeconds(0.4);
    EXPECT_EQ(State("Plain"), "Show") << "the fade is not over";
    world.StepSeconds(0.2);
    EXPECT_EQ(State("Plain"), "Done");
    EXPECT_FALSE(MessageViewManager::IsVisible());
}

TEST_F(MessageActionsTest, AMessageReplacedByAnotherShowStaysActiveAndTheNewOneIsAnswered) {
    Go("Plain");
    // The second message takes over the pop-up, so the one tap below answers Reveal alone, and one
    // line is logged.
    Go("Reveal");
    TapNext();
    world.StepSeconds(0.6);
    EXPECT_EQ(State("Reveal"), "Done");
    EXPECT_EQ(State("Plain"), "Show") << "no queue: the replaced message's action never hears back";
    EXPECT_EQ(Logged().size(), 1u);
}

TEST_F(MessageActionsTest, ConfirmLogsTheMessageAndItsLabelWhileCancelLogsNothing) {
    Go("Confirm");
    Tap(Buttons()->_buttonCancel.get());
    world.StepSeconds(0.6);
    EXPECT_EQ(State("Confirm"), "Cancelled");
    // Checked after the fade, so a line logged late by the cancel would be seen as well.
    EXPECT_TRUE(Logged().empty());

    Send("Confirm", "RESET");
    Go("Confirm");
    Tap(Buttons()->_buttonConfirm.get());
    world.StepSeconds(0.6);
    EXPECT_EQ(State("Confirm"), "Confirmed");
    // Two entries in order: the message first, then the label of the button that answered it. The
    // cancelled run before added none.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Do you go in?", "Confirm"}));
}

TEST_F(MessageActionsTest, TheChallengeSendsThePairOfTheEnteredSum) {
    // Pairs (2, A) and (5, B): up to 2 gives A, above it B, and past the last pair still B.
    const char* expected[] = {"GotA", "GotA", "GotA", "GotB", "GotB", "GotB", "GotB", "GotB"};
    for (int sum = 0; sum <= 7; ++sum) {
        Send("Challenge", "RESET");
        // The sum is given through the variable, so the confirm button can be tapped without
        // counting up.
        SetVar("Challenge", "sum", sum);
        Go("Challenge");
        Tap(Buttons()->_buttonConfirmChallenge.get());
        world.StepSeconds(0.6);
        EXPECT_EQ(State("Challenge"), expected[sum]) << "sum " << sum;
    }
}

TEST_F(MessageActionsTest, TheChallengeCountsFromTheSumItHoldsWhileThePopupCountsFromZero) {
    // Starting at 3 sets the two counts apart: after two taps the pop-up shows 0 + 2 = 2, while
    // the variable holds 3 + 2 = 5.
    SetVar("Challenge", "sum", 3);
    Go("Challenge");
    Tap(Buttons()->_buttonIncrease.get());
    Tap(Buttons()->_buttonIncrease.get());
    EXPECT_EQ(Buttons()->_labelChallengeValue->text(), "2");
    EXPECT_EQ(Var("Challenge", "sum").Get<int>(), 5);
    Tap(Buttons()->_buttonConfirmChallenge.get());
    world.StepSeconds(0.6);
    // The pair is chosen by the variable: 5 is above 2 and gives B, where the 2 on the pop-up
    // would have given A.
    EXPECT_EQ(State("Challenge"), "GotB");
    EXPECT_EQ(Logged(), (std::vector<std::string>{"How many successes?", "5"})) << "the number entry shows the sum";
}

TEST_F(MessageActionsTest, AChoiceLogsItsLabelAndTheCancelChoiceLogsNothing) {
    Go("Choice");
    // The buttons are numbered from 0 in the order of the choices; number 1 is South.
    Tap(Buttons()->_linkedButtons[1].get());
    world.StepSeconds(0.6);
    EXPECT_EQ(State("Choice"), "South");
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Do you go in?", "South"}));

    Send("Choice", "RESET");
    Go("Choice");
    Tap(Buttons()->_buttonCancelMultipleChoice.get());
    world.StepSeconds(0.6);
    EXPECT_EQ(State("Choice"), "Stayed");
    // Still the two entries of the first run: the cancel choice added neither the message nor its
    // label.
    EXPECT_EQ(Logged().size(), 2u);
}

TEST_F(MessageActionsTest, ARevealWithMessageRaisesTheNodeUntilTheHighlightHasFaded) {
    Vor_NodeBase* node = Node("NodeB");
    const int order = node->SortingOrder();
    Go("Reveal");
    EXPECT_TRUE(node->IsVisible());
    EXPECT_EQ(node->SortingOrder(), order + 2);
    TapNext();
    world.StepSeconds(0.6);
    // The script is done before the node is lowered; the order returns only after the further
    // second stepped below.
    EXPECT_EQ(State("Reveal"), "Done");
    world.StepSeconds(1.0);
    EXPECT_EQ(node->SortingOrder(), order);
}

TEST_F(MessageActionsTest, ARandomMonsterWithASpawnPointSpeaksWithItsPictureAndToken) {
    Monster("Scarecrow")->Reveal(true, false);  // the insert draws a humanoid: a second scarecrow, with a token
    Go("Ambush");
    Vor_NodeMonster* spawned = Vor_MonsterManager::MostRecentMonster();
    ASSERT_NE(spawned, nullptr);
    ASSERT_TRUE(spawned->WasGenerated());
    EXPECT_EQ(Logged(), (std::vector<std::string>{})) << "logged on Next only";
    world.StepSeconds(2.0);  // the camera brings the monster behind the pop-up's icon
    Vor_MessagePopup* popup = Popup();
    // The monster and the icon are drawn by different cameras, so world positions cannot be
    // compared. Viewport coordinates put both on the same scale.
    const glm::vec3 monsterOnScreen = engine::Camera::main()->WorldToViewportPoint(spawned->transform()->position());
    engine::Camera* ui = engine::GameObject::Find("/GameScreen")->GetComponentInChildren<engine::ui::UIRoot>()->camera();
    const glm::vec3 iconOnScreen = ui->WorldToViewportPoint(popup->_spriteIconInside->transform()->position());
    EXPECT_NEAR(monsterOnScreen.x, iconOnScreen.x, 0.01f);
    EXPECT_NEAR(monsterOnScreen.y, iconOnScreen.y, 0.01f);
    EXPECT_EQ(popup->_spriteIconInside->sprite(), spawned->NodeSprite());
    // The token picture is looked up by the copy number, so the spawned monster must have one for
    // the next check to mean anything.
    ASSERT_NE(spawned->CopyID(), 0);
    EXPECT_EQ(popup->_spriteExtraInside->spriteName(), Vor_NodeMonster::GetSpriteForToken(spawned->CopyID()));
}

TEST_F(MessageActionsTest, ABinaryMenuMessageWithoutTheConfirmEventWarnsAndFinishes) {
    Go("MenuBinary");
    // The live drawer is handed out as a base type; the cast reaches the message view that the tap
    // needs.
    auto* drawer = dynamic_cast<Vor_MonsterMenuViewManager*>(Vor_MonsterMenuViewManager::Live());
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(Vor_MonsterMenuViewManager::IsLocked());
    // No step follows this tap: the warning, the finish, the unlocking and the log entries all
    // have to be there when it returns.
    Tap(Buttons(drawer->MessageView.get())->_buttonConfirm.get());
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "No event associated with option 0"));
    EXPECT_EQ(State("MenuBinary"), "Ask");
    // With no event to send, the machine stays in Ask, so the end of the action shows in its own
    // finished flag and not in a change of state.
    EXPECT_TRUE(Script("MenuBinary").activeState()->actions()[0]->finished());
    EXPECT_FALSE(Vor_MonsterMenuViewManager::IsLocked());
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Do you go in?", "Confirm"}));
    EXPECT_TRUE(drawer->MessageView->IsVisible()) << "a menu message hides nothing";
}

}  // namespace
}  // namespace acttest
