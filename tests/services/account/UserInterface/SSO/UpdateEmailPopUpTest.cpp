// The update-e-mail pop-up as the token gate's reminder after a sign-in that was not silent,
// against the account-service stand-in: a valid submit refreshes the record before the callers are
// answered, an unreachable service closes it with false and still answers them, ending the edit of
// an invalid address sends nothing, and a second pop-up is refused at once.

#include "tests/services/account/UserInterface/SSO/SSOFixture.h"

namespace account_test {
namespace {

class UpdateEmailPopUpTest : public SSOTest {
protected:
    /// A non-silent sign-in of Newcomer (e-mail not valid) up to the reminder; gives the pop-up.
    SSO::UpdateEmailPopUp* SignInToReminder() {
        gate().GetPrivateAccessToken(false, Into(answer));
        EXPECT_TRUE(sso.authenticate);
        if (!sso.authenticate) return nullptr;
        Answer grant;
        sso.authenticate(kNewcomer.name, kNewcomer.password, Into(grant));
        EXPECT_TRUE(StepUntil([&] { return grant.called; }));
        sso.succeeded();
        EXPECT_TRUE(StepUntil([] { return Find<SSO::UpdateEmailPopUp>() != nullptr; }));
        return Find<SSO::UpdateEmailPopUp>();
    }
    std::size_t EmailUpdates() const { return Requests("PUT", "/main/v1/user/me/email"); }

    Answer answer;
};

TEST_F(UpdateEmailPopUpTest,
       ASubmitAnswersTheCallersOnceTheRecordHoldsTheNewAddressOrOnceTheFailureClosedIt) {
    struct Case {
        const char* name;
        bool reachable;
        std::string email;  ///< what the record holds when the callers are answered
    };
    const Case cases[] = {
        {"unreachable", false, "newcomer@example.test"},
        {"reachable", true, "newcomer.moved@example.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gate().LogOut();
        KeyValueStore::DeleteKey(OAuthGate::kUpdateEmailPopUpDisplayDateKey);
        answer = {};
        SSO::UpdateEmailPopUp* popUp = SignInToReminder();
        ASSERT_NE(popUp, nullptr);
        services.world->Step(30);
        EXPECT_FALSE(answer.called) << "the callers wait for the pop-up";
        EXPECT_FALSE(popUp->_ui.submitButton->isEnabled());
        Type(popUp->_ui.emailInputField, "newcomer.moved@example.test");
        EXPECT_TRUE(popUp->_ui.submitButton->isEnabled());
        if (!c.reachable)
            ASSERT_EQ(Fault({{"route", "/main/v1/user/me/email"}, {"kind", "close"}, {"times", 1}}), 204);
        const std::size_t detailsBefore = Requests("GET", "/main/v1/user/me");
        popUp->OnYesButtonClicked();
        ASSERT_TRUE(StepUntil([&] { return answer.called; }));
        EXPECT_EQ(answer.Code(), "");
        ASSERT_TRUE(gate().UserDetails());
        EXPECT_EQ(gate().UserDetails()->Email(), c.email);
        // The pop-up's refresh, then the gate's own: twice on success, never on failure.
        EXPECT_EQ(Requests("GET", "/main/v1/user/me") - detailsBefore, c.reachable ? 2u : 0u);
        EXPECT_EQ(Find<SSO::UpdateEmailPopUp>(), nullptr) << "faded out and gone first";
        services.world->Step();
    }
}

TEST_F(UpdateEmailPopUpTest, EndingTheEditOfAnInvalidAddressSendsNothingAndNoEndsWithFalse) {
    SSO::UpdateEmailPopUp* popUp = SignInToReminder();
    ASSERT_NE(popUp, nullptr);
    Type(popUp->_ui.emailInputField, "newcomer@nowhere");
    popUp->OnEmailEndEdit();
    services.StepRealtime(20);
    EXPECT_EQ(EmailUpdates(), 0u);
    EXPECT_NE(Find<SSO::UpdateEmailPopUp>(), nullptr);
    EXPECT_FALSE(answer.called);

    popUp->OnNoButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return answer.called; }));
    EXPECT_EQ(answer.Code(), "");
    EXPECT_EQ(EmailUpdates(), 0u);
    EXPECT_EQ(gate().UserDetails()->Email(), "newcomer@example.test");
}

TEST_F(UpdateEmailPopUpTest, ASecondPopUpIsRefusedAndItsRequestCompletesAtOnceWithFalse) {
    std::vector<bool> first, second;
    SSO::SSOManager::InstantiateUpdateEmailPopUp([&](bool ok) { first.push_back(ok); });
    SSO::SSOManager::InstantiateUpdateEmailPopUp([&](bool ok) { second.push_back(ok); });
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "[Error][SSOManager] Try to InstantiateUpdateEmailPopUp twice"));
    EXPECT_EQ(Count<SSO::UpdateEmailPopUp>(), 1u);
    Find<SSO::UpdateEmailPopUp>()->OnNoButtonClicked();
    Find<SSO::UpdateEmailPopUp>()->OnNoButtonClicked();  // a second way out changes nothing
    ASSERT_TRUE(StepUntil([] { return Find<SSO::UpdateEmailPopUp>() == nullptr; }));
    EXPECT_EQ(first, std::vector<bool>{false});
}

}  // namespace
}  // namespace account_test
