// The validated-account pop-up and its check, on the real token gate and the account-service
// stand-in, with the local clock faked: the allowed days, the change of address (the same one
// again, and one another account uses), paging the help, and a record that turns validated.

#include "tests/services/account/UserInterface/SSO/SSOFixture.h"

namespace account_test {
namespace {

// The check is exercised from outside: its callback appends to a vector, so a test can tell no
// answer yet (empty) from a single answer and from a repeated one. The tests call the pop-up's
// button handlers directly and step the world until the effect shows.
class ValidatedAccountPopUpTest : public SSOTest {
protected:
    // Gives nothing back because ASSERT_EQ needs a function that returns void. A failure leaves
    // just this helper, and the calling test goes on.
    void SignInAs(const Login& login) {
        ReminderShownNow();
        const Answer signedIn = SignIn(login);
        ASSERT_EQ(signedIn.Code(), "");
    }
    // Null means that the check passed without a pop-up. The callback keeps a reference to the
    // vector, so the vector has to outlive the pop-up.
    SSO::ValidatedAccountPopUp* Check(std::vector<bool>& answers, double days = 7) {
        SSO::ValidatedAccountPopUp::CheckRequiredValidatedAccount(
            [&answers](bool ok) { answers.push_back(ok); }, days);
        return Find<SSO::ValidatedAccountPopUp>();
    }
};

// The joining time is taken from the record itself, so that the faked clock can be set to an exact
// age of the account.
TEST_F(ValidatedAccountPopUpTest, AnAccountYoungerThanTheAllowedDaysOrValidatedPassesWithoutThePopUp) {
    SignInAs(kNewcomer);  // not validated, joined 2024-11-30 23:59:59
    const DateTime joined = *gate().UserDetails()->JoinDate();
    struct Case {
        double daysSinceJoining;
        bool popUp;
    };
    // Check passes a limit of 7 days by default, and the limit itself already counts as too old:
    // 6.9 days pass, 7 do not.
    for (const Case c : {Case{3, false}, Case{6.9, false}, Case{7, true}, Case{8, true}}) {
        SCOPED_TRACE(c.daysSinceJoining);
        // One unit here is a day of 86400 seconds, so 6.9 days become 596160 seconds. The explicit
        // cast is needed because a fractional duration does not turn into the clock's whole ticks
        // by itself.
        services.world->clock().SetWall(
            joined + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double, std::ratio<86400>>(c.daysSinceJoining)));
        services.world->Step();
        std::vector<bool> answers;
        SSO::ValidatedAccountPopUp* popUp = Check(answers);
        EXPECT_EQ(popUp != nullptr, c.popUp);
        // A pass is answered with true inside the call, while a pop-up leaves the question open
        // until it closes.
        EXPECT_EQ(answers, c.popUp ? std::vector<bool>{} : std::vector<bool>{true});
        if (!popUp) continue;
        popUp->OnCloseButtonClicked();
        // The pop-up must be gone before the next round, since a second one is refused while the
        // first is up.
        ASSERT_TRUE(StepUntil([] { return Find<SSO::ValidatedAccountPopUp>() == nullptr; }));
        EXPECT_EQ(answers, std::vector<bool>{false});
    }
}

// Nobody signs in here, so the gate has no record to judge and the check falls back to showing the
// pop-up.
TEST_F(ValidatedAccountPopUpTest, WithoutARecordThePopUpShowsAndASecondOneIsRefused) {
    std::vector<bool> answers, again;
    ASSERT_NE(Check(answers), nullptr);
    Check(again);
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "[Error][ValidatedAccountPopUp] Try to ValidatedAccountPopUp twice"));
    EXPECT_EQ(Count<SSO::ValidatedAccountPopUp>(), 1u);
    // The refused request gets no answer at all, not even false.
    EXPECT_TRUE(answers.empty() && again.empty());

    // Without a record there is no address to send the confirmation to: nothing goes, nothing breaks.
    SSO::ValidatedAccountPopUp* popUp = Find<SSO::ValidatedAccountPopUp>();
    popUp->OnSendAgainButtonClicked();
    EXPECT_TRUE(popUp->_sendAgainButton->Interactable());
    EXPECT_FALSE(popUp->_sendAgainButton->Waiting());
    // Leaves a request time to reach the service, so that the zero below means that nothing was
    // sent.
    services.StepRealtime(10);
    EXPECT_EQ(Requests("PUT", "/main/v1/user/me/email"), 0u);
}

TEST_F(ValidatedAccountPopUpTest, SendAgainAsksForTheConfirmationEmailAndHidesItsFailure) {
    SignInAs(kNewcomer);
    // Thirty days is well past the limit of 7, so the check has to show the pop-up.
    services.world->clock().SetWall(*gate().UserDetails()->JoinDate() + std::chrono::hours(24 * 30));
    std::vector<bool> answers;
    SSO::ValidatedAccountPopUp* popUp = Check(answers);
    ASSERT_NE(popUp, nullptr);
    // Both rounds use the same pop-up. The second one makes the service answer 500, and the panel
    // has to look just as it does after a success.
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        if (!reachable)
            ASSERT_EQ(Fault({{"route", "/main/v1/user/me/email"}, {"kind", "status"}, {"status", 500}}), 204);
        popUp->OnSendAgainButtonClicked();
        EXPECT_TRUE(popUp->_sendAgainButton->Waiting());
        // The address cannot be changed while the confirmation for it is still being asked for.
        EXPECT_FALSE(popUp->_changeEmailButton->Interactable());
        ASSERT_TRUE(StepUntil([&] { return !popUp->_sendAgainButton->Waiting(); }));
        EXPECT_TRUE(popUp->_changeEmailButton->Interactable());
        EXPECT_TRUE(Shown(popUp->_confirmAccountPanel));
    }
    EXPECT_EQ(Requests("PUT", "/main/v1/user/me/email"), 2u);
    EXPECT_TRUE(answers.empty());
}

TEST_F(ValidatedAccountPopUpTest, TheCurrentAddressAgainAndAnAddressInUseShowTheIdenticalAddressMessage) {
    SignInAs(kNewcomer);
    services.world->clock().SetWall(*gate().UserDetails()->JoinDate() + std::chrono::hours(24 * 30));
    std::vector<bool> answers;
    SSO::ValidatedAccountPopUp* popUp = Check(answers);
    ASSERT_NE(popUp, nullptr);
    // Opens the second panel in place of the first, with the address of the record already filled
    // in.
    popUp->OnChangeEmailButtonClicked();
    EXPECT_TRUE(Shown(popUp->_changeEmailPanel));
    EXPECT_FALSE(Shown(popUp->_confirmAccountPanel));
    EXPECT_EQ(popUp->_emailInputField->value(), "newcomer@example.test");
    const std::string identical = Localized("SSO.ValidatedAccountMessageBoxController.ChangeEmailIdentical");

    // The address is unchanged, so the message appears within the call, before any step, and no
    // request is made.
    popUp->OnConfirmEmailChangeClicked();
    EXPECT_TRUE(Shown(popUp->_errorIndicator));
    EXPECT_EQ(Text(popUp->_errorMessage), identical);
    services.StepRealtime(20);
    EXPECT_EQ(Requests("PUT", "/main/v1/user/me/email"), 0u);

    Type(popUp->_emailInputField, "wanderer@example.test");  // the service answers 409
    popUp->OnConfirmEmailChangeClicked();
    // A new attempt first takes the old message away. Without that, the wait below would end at
    // once on the message of the first attempt.
    EXPECT_FALSE(Shown(popUp->_errorIndicator));
    ASSERT_TRUE(StepUntil([&] { return Shown(popUp->_errorIndicator); }));
    EXPECT_EQ(Text(popUp->_errorMessage), identical);
    // The one request is that of the second attempt; the first never left the pop-up.
    EXPECT_EQ(Requests("PUT", "/main/v1/user/me/email"), 1u);
    EXPECT_TRUE(answers.empty());
}

TEST_F(ValidatedAccountPopUpTest, HelpPagesWrapFromTheLastToTheFirstAndShowWhichOneIsShown) {
    SignInAs(kNewcomer);
    services.world->clock().SetWall(*gate().UserDetails()->JoinDate() + std::chrono::hours(24 * 30));
    std::vector<bool> answers;
    SSO::ValidatedAccountPopUp* popUp = Check(answers);
    ASSERT_NE(popUp, nullptr);
    // In the order of paging. The third text ends with the address of the record, which is
    // appended to the localized part.
    const std::string pages[] = {
        Localized("SSO.ValidatedAccountMessageBoxController.Message"),
        Localized("SSO.ValidatedAccountMessageBoxController.HelpMessage1"),
        Localized("SSO.ValidatedAccountMessageBoxController.HelpMessage2") + "newcomer@example.test",
        Localized("SSO.ValidatedAccountMessageBoxController.HelpMessage3"),
    };
    // Five rounds for four pages: step 4 gives page 0 again, which proves the wrap.
    for (int step = 0; step <= 4; ++step) {
        const int page = step % 4;
        SCOPED_TRACE(step);
        EXPECT_EQ(popUp->CurrentHelpMessageIndex(), page);
        EXPECT_EQ(Text(popUp->_message), pages[page]);
        ASSERT_EQ(popUp->_messageIndexIndicator.size(), 4u);
        // The dot of the current page is opaque and the other three are at a quarter of that.
        for (int dot = 0; dot < 4; ++dot)
            EXPECT_FLOAT_EQ(popUp->_messageIndexIndicator[dot]->color().a, dot == page ? 1.0f : 0.25f);
        // Turns the page after the checks, so that round 0 sees the pop-up as it opened.
        popUp->OnMessageButtonClicked();
    }
}

TEST_F(ValidatedAccountPopUpTest, ARecordThatTurnsValidatedDismissesThePopUpOnce) {
    SignInAs(kNewcomer);
    services.world->clock().SetWall(*gate().UserDetails()->JoinDate() + std::chrono::hours(24 * 30));
    std::vector<bool> answers;
    SSO::ValidatedAccountPopUp* popUp = Check(answers);
    ASSERT_NE(popUp, nullptr);
    popUp->OnTryAgainButtonClicked();  // still not validated: the buttons come back
    EXPECT_FALSE(popUp->_tryAgainButton->Interactable());
    EXPECT_TRUE(popUp->_tryAgainButton->Waiting());
    // The button coming back marks the end of the refresh; the pop-up is still up and has answered
    // nobody.
    ASSERT_TRUE(StepUntil([&] { return popUp->_tryAgainButton->Interactable(); }));
    EXPECT_FALSE(popUp->_tryAgainButton->Waiting());
    EXPECT_TRUE(answers.empty());

    // Changes the account at the service alone, so the pop-up learns of it through the next try.
    ASSERT_EQ(Control("PATCH", "/accounts/Newcomer", {{"validated", true}}), 204);
    popUp->OnTryAgainButtonClicked();
    ASSERT_TRUE(StepUntil([] { return Find<SSO::ValidatedAccountPopUp>() == nullptr; }));
    // Further frames after the pop-up has gone would bring out a second answer.
    services.world->Step(30);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace account_test
