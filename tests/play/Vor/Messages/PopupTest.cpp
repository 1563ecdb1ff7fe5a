// The message pop-up on the real template, with scripted taps: one message at a time, one answer
// per message, the input lock, the choice and challenge buttons, the layout numbers, and a show
// that arrives while the previous message fades out.

#include "framework/Common/Nodes/BoardGuards.h"
#include "tests/play/Vor/Messages/PopupWorld.h"

namespace msgtest {
namespace {

using Qor::Common::PopupPlacement;
using Qor::Common::PopupStyle;
using Pivot = PopupPlacement::PopupCenterOn;

// GoogleTest constructs a new fixture for each test, so each one starts with a freshly built
// pop-up that has been stepped once and is hidden.
class PopupTest : public PopupWorld {
protected:
    /// A plain message whose Next counts into `answers`.
    void ShowNext(const char* key, int& answers, const PopupPlacement& placement = {}) {
        // The callback holds a reference to the caller's counter, so the counter has to outlive
        // the last tap of the test.
        MessageViewManager::ShowNormal(LocalizationPacket(key), PopupStyle(), placement, [&answers] { ++answers; });
    }
};

TEST_F(PopupTest, AShowReplacesTheShownMessageWithoutTellingItsOwner) {
    EXPECT_FALSE(MessageViewManager::IsVisible());
    int first = 0, second = 0;
    ShowNext("MSG_PLAIN", first);
    // 0.7 s is past the half-second input lock, so a tap that gives no answer after this wait is
    // refused for another reason.
    Seconds(0.7);
    ASSERT_TRUE(MessageViewManager::IsVisible());
    ShowNext("MSG_CHOOSE", second);
    EXPECT_TRUE(host.log().Contains("\"MSG_PLAIN\" was replaced by \"MSG_CHOOSE\""));
    Seconds(0.7);
    Tap(buttons->_buttonNext.get());
    // The second tap must add nothing: the message has had its one answer. The first message's
    // counter stays at 0 because being replaced is not an answer.
    Tap(buttons->_buttonNext.get());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PopupTest, NextIsLockedForHalfASecondAfterTheMessageAppears) {
    int answers = 0;
    ShowNext("MSG_PLAIN", answers);
    // The two waits straddle the lock's end at 0.5 s: the first tap comes at 0.3 s and is ignored,
    // the second at 0.6 s and counts.
    Seconds(0.3);
    Tap(buttons->_buttonNext.get());
    EXPECT_EQ(answers, 0);
    Seconds(0.3);
    Tap(buttons->_buttonNext.get());
    EXPECT_EQ(answers, 1);
}

TEST_F(PopupTest, AFadedHideCalledTwiceCallsTheSecondCallbackAtOnceAndTheFirstAfterHalfASecond) {
    int answers = 0;
    ShowNext("MSG_PLAIN", answers);
    Seconds(0.7);
    int first = 0, second = 0;
    MessageViewManager::Hide(true, [&first] { ++first; });
    // A fade is already running, so this callback is called inside the call itself and does not
    // displace the first one, which still waits for the end of the fade: not yet at 0.4 s, done at
    // 0.55 s.
    MessageViewManager::Hide(true, [&second] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    Seconds(0.4);
    EXPECT_EQ(first, 0);
    Seconds(0.15);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(MessageViewManager::IsVisible());
}

TEST_F(PopupTest, AFadedHideBlocksTheBoardForATenthOfASecondMore) {
    int answers = 0;
    ShowNext("MSG_PLAIN", answers);
    Seconds(0.7);
    // Clearing the delay first means that whatever is found after the loop was added by the hide.
    GameController::SetInputDelay(0.0f);
    MessageViewManager::Hide(true, nullptr);
    // Visible, so the board ignores taps, until the fade ends; then the delay holds them 0.1 s more.
    while (MessageViewManager::IsVisible()) {
        EXPECT_TRUE(Qor::Common::BoardGuards::IsNodeInputBlocked());
        host.Step();
    }
    // The bound is a little under the 0.1 s that was added, which leaves room for a frame to have
    // used up part of it.
    EXPECT_GT(GameController::InputDelay(), 0.08f);
    EXPECT_TRUE(Qor::Common::BoardGuards::IsNodeInputBlocked());
    Seconds(0.12);
    EXPECT_FALSE(Qor::Common::BoardGuards::IsNodeInputBlocked());
}

TEST_F(PopupTest, AShowDuringAFadedHideStaysShownAndTheFirstOwnerStillHearsBack) {
    int firstAnswers = 0, firstHidden = 0, secondAnswers = 0;
    // The owner hides the message from inside its own answer callback, so the fade starts during
    // the tap.
    MessageViewManager::ShowNormal(LocalizationPacket("MSG_PLAIN"), PopupStyle(), PopupPlacement(), [&] {
        ++firstAnswers;
        MessageViewManager::Hide(true, [&firstHidden] { ++firstHidden; });
    });
    Seconds(0.7);
    Tap(buttons->_buttonNext.get());
    ASSERT_EQ(firstAnswers, 1);
    Seconds(0.1);  // the fade runs
    // Cleared again so that the delay read after the next show can only come from the fade which
    // that show interrupts.
    GameController::SetInputDelay(0.0f);
    ShowNext("MSG_CHOOSE", secondAnswers);
    // The interrupted fade still adds its tenth of a second.
    EXPECT_GT(GameController::InputDelay(), 0.09f);
    Seconds(0.5);
    EXPECT_EQ(firstHidden, 1);
    // By now the time at which the first fade would have ended is long past (0.1 + 0.5 + 1.0 s
    // against 0.5 s), so a leftover of that fade would already have hidden the second message.
    Seconds(1.0);
    EXPECT_TRUE(MessageViewManager::IsVisible());
    Tap(buttons->_buttonNext.get());
    EXPECT_EQ(secondAnswers, 1);
}

TEST_F(PopupTest, TwoTapsOnTwoChoicesInOneFrameGiveOneAnswer) {
    std::vector<std::shared_ptr<MessageChoiceItem>> picked;
    MessageViewManager::ShowMultipleChoiceMessage(LocalizationPacket("MSG_CHOOSE"), PopupStyle(), PopupPlacement(),
                                                  {Choice("CHOICE_NORTH"), Choice("CHOICE_SOUTH")}, nullptr,
                                                  [&](std::shared_ptr<MessageChoiceItem> c) { picked.push_back(c); });
    Seconds(0.7);
    // No frame runs between the two taps, so the refusal of the second cannot depend on an update.
    // The higher index is tapped first to show that the earlier tap wins, not the lower button.
    Tap(Choice(1));
    Tap(Choice(0));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]->Localization.KeyOrEmpty(), "CHOICE_SOUTH");
}

TEST_F(PopupTest, AFlaggedChoiceThatIsOffNeitherShowsNorShiftsTheOthers) {
    auto hidden = std::make_shared<MessageChoiceItemWithFlag>();
    hidden->Localization = LocalizationPacket("CHOICE_SOUTH");
    hidden->Event = engine::fsm::EventId::Get("CHOICE_SOUTH");
    // The flag is off, so the choice keeps its place in the list but its button stays hidden:
    // button 1 is inactive and CHOICE_EAST is still answered by button 2.
    hidden->Variable = false;
    std::shared_ptr<MessageChoiceItem> picked;
    MessageViewManager::ShowMultipleChoiceMessage(
        LocalizationPacket("MSG_CHOOSE"), PopupStyle(), PopupPlacement(),
        {Choice("CHOICE_NORTH"), hidden, Choice("CHOICE_EAST")}, nullptr,
        [&](std::shared_ptr<MessageChoiceItem> c) { picked = std::move(c); });
    Seconds(0.7);
    EXPECT_TRUE(Shown(Choice(0)));
    EXPECT_FALSE(Shown(Choice(1)));
    EXPECT_TRUE(Shown(Choice(2)));
    // A null cancel choice leaves the cancel button hidden.
    EXPECT_FALSE(Shown(buttons->_buttonCancelMultipleChoice.get()));
    Tap(Choice(2));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Localization.KeyOrEmpty(), "CHOICE_EAST");
}

TEST_F(PopupTest, TheCancelChoiceAnswersWithNoChoice) {
    MessageChoiceItem stay(LocalizationPacket("CHOICE_STAY"), engine::fsm::EventId::Get("STAY"));
    bool answered = false;
    // Starts out non-null, so finding null at the end proves that the callback delivered it;
    // `answered` shows that the callback ran at all.
    std::shared_ptr<MessageChoiceItem> picked = Choice("CHOICE_NORTH");
    MessageViewManager::ShowMultipleChoiceMessage(LocalizationPacket("MSG_CHOOSE"), PopupStyle(), PopupPlacement(),
                                                  {Choice("CHOICE_NORTH")}, &stay,
                                                  [&](std::shared_ptr<MessageChoiceItem> c) {
                                                      answered = true;
                                                      picked = std::move(c);
                                                  });
    Seconds(0.7);
    Tap(buttons->_buttonCancelMultipleChoice.get());
    EXPECT_TRUE(answered);
    EXPECT_EQ(picked, nullptr);
}

TEST_F(PopupTest, MoreThanFourButtonsRaiseThePopup) {
    // Builds a new list of choices for each case, so no case works on items that an earlier show
    // has used.
    const auto four = [&] {
        return std::vector{Choice("CHOICE_NORTH"), Choice("CHOICE_SOUTH"), Choice("CHOICE_EAST"), Choice("CHOICE_WEST")};
    };
    MessageChoiceItem stay(LocalizationPacket("CHOICE_STAY"), engine::fsm::EventId::Get("STAY"));
    struct Case {
        const char* what;
        const MessageChoiceItem* cancel;
        PopupPlacement placement;
        float y;
    };
    const Case cases[] = {
        {"four choices and a cancel choice", &stay, {}, 200.0f},
        {"four choices", nullptr, {}, 100.0f},
        {"four choices outside the icon at a node", nullptr, {true, Pivot::OutsideIcon, glm::vec3(0.0f)}, 35.0f},
    };
    // The same pop-up is shown again for each case without being hidden, so the height must be set
    // anew and not added up: 200 with five buttons, then 100 with four, then 35 at a node. It is
    // read without a step, so the show itself places the pop-up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageViewManager::ShowMultipleChoiceMessage(LocalizationPacket("MSG_CHOOSE"), PopupStyle(), c.placement, four(),
                                                      c.cancel, nullptr);
        EXPECT_FLOAT_EQ(PopupY(), c.y);
    }
}

TEST_F(PopupTest, TheChallengeNumberStaysBetweenZeroAndNinetyNine) {
    std::vector<int> steps;
    int confirmed = 0;
    MessageViewManager::ShowChallengeMessage(LocalizationPacket("MSG_CHALLENGE"), PopupStyle(), PopupPlacement(),
                                             [&] { ++confirmed; }, [&](int delta) { steps.push_back(delta); });
    Seconds(0.7);
    Tap(buttons->_buttonDecrease.get());
    EXPECT_EQ(buttons->_labelChallengeValue->text(), "0");
    // From 0, 98 taps bring the number to 98. The next three would make 101, but it stops at 99.
    for (int i = 0; i < 98; ++i) Tap(buttons->_buttonIncrease.get());
    // Forgets the steps reported so far, so that only the three taps around the upper limit are
    // compared.
    steps.clear();
    for (int i = 0; i < 3; ++i) Tap(buttons->_buttonIncrease.get());
    EXPECT_EQ(buttons->_labelChallengeValue->text(), "99");
    // The step callback reports the tapped direction, not the real change: the second and third
    // taps leave the number at 99 and still report 1.
    EXPECT_EQ(steps, (std::vector<int>{1, 1, 1}));
    Tap(buttons->_buttonConfirmChallenge.get());
    Tap(buttons->_buttonConfirmChallenge.get());
    EXPECT_EQ(confirmed, 1);
}

TEST_F(PopupTest, ConfirmAndCancelAnswerOnceWithTheirFlag) {
    std::vector<bool> answers;
    MessageViewManager::ShowConfirmCancel(LocalizationPacket("MSG_CHOOSE"),
                                          ConfirmCancelLocalization(std::string("UI_CONFIRM"), std::string("UI_CANCEL")),
                                          PopupStyle(), PopupPlacement(), [&](bool ok) { answers.push_back(ok); });
    Seconds(0.7);
    EXPECT_FALSE(Shown(buttons->_buttonNext.get()));
    Tap(buttons->_buttonCancel.get());
    // Cancel has already answered with false, so this tap must not add a true.
    Tap(buttons->_buttonConfirm.get());
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(PopupTest, ACentredMessageShowsNoIconAndCentredText) {
    int answers = 0;
    ShowNext("MSG_PLAIN", answers, {false, Pivot::Center, glm::vec3(0.0f)});
    // Checked straight after the show, without a step, so the icons and the text are laid out
    // inside the call.
    EXPECT_FALSE(popup->_spriteIconInside->gameObject()->activeSelf());
    EXPECT_FALSE(popup->_spriteIconOutside->gameObject()->activeSelf());
    EXPECT_EQ(popup->_textLabel->alignment(), engine::ui::TextAlignment::Center);
    // A centred text gives up 70 of the 664 units and is 594 wide; beside the porthole it gives up
    // 160 and is 504 wide.
    EXPECT_FLOAT_EQ(popup->_textLabel->width(), 664.0f - 70.0f);
    // Reuses the pop-up that was just laid out centred, so the show has to turn the inner icon
    // back on and move the text.
    ShowNext("MSG_PLAIN", answers, {true, Pivot::Porthole, glm::vec3(0.0f)});
    EXPECT_TRUE(popup->_spriteIconInside->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->_spriteIconInside->transform()->localPosition().x, -251.0f);
    EXPECT_FLOAT_EQ(popup->_textLabel->transform()->localPosition().x, 70.0f);
    EXPECT_FLOAT_EQ(popup->_textLabel->width(), 664.0f - 160.0f);
}

}  // namespace
}  // namespace msgtest
