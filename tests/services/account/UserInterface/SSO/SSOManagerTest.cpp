// The library's sign-in wizard on the real token gate, given SSOManager::InstantiateSSO as its
// sign-in handler, against the account-service stand-in: the debounced availability search, the
// login panel's requirements and outcomes, a sign-up to its first grant, closing, and a second open.

#include "services/account/Network/RestApi/SubscriptionEndpoints.h"
#include "tests/services/account/UserInterface/SSO/SSOFixture.h"

namespace account_test {
namespace {

using LoginState = SSO::SSOCreateNewAccountPanel::LoginState;
using MessageType = SSO::SSOOKPanel::MessageType;

// Puts a handler of its own between the gate and the wizard. It counts the wizards opened and
// notes the login of each password grant, then passes everything on unchanged, so the tests still
// run the real sign-in path.
class SSOManagerTest : public SSOTest {
protected:
    void SetUp() override {
        SSOTest::SetUp();
        // The wizard's password grants pass through here on their way to the gate.
        gate().SetSSOHandler([this](SSOAuthenticate authenticate, OnSSOSucceeded succeeded, AbortSSO abort,
                                    std::optional<std::string> path) {
            // Lets a test tell a wizard opened anew from one that stayed open.
            ++signInsOpened;
            // `authenticate` is copied into the inner callback because the wizard calls it long
            // after this handler has returned. The other callbacks are simply handed over.
            SSO::SSOManager::InstantiateSSO(
                [this, authenticate](const std::string& login, const std::string& password,
                                     OAuthCallback done) {
                    // Holds the login as the gate receives it, which can differ from the typed
                    // one: an e-mail address may arrive here as the account's login name.
                    grantLogins.push_back(login);
                    authenticate(login, password, std::move(done));
                },
                std::move(succeeded), std::move(abort), std::move(path));
        });
    }

    /// A private request that opens the wizard; gives the wizard.
    SSO::SSOManager* Open() {
        // The request is not a silent one, so the gate calls the sign-in handler. The wizard is
        // looked up without stepping a frame, so it has to exist when the call returns. The check
        // below does not stop a test, which is why callers assert the pointer again.
        gate().GetPrivateAccessToken(false, Into(answer));
        SSO::SSOManager* wizard = Find<SSO::SSOManager>();
        EXPECT_NE(wizard, nullptr);
        return wizard;
    }
    /// The login panel with `login` and `password` typed.
    SSO::SSOLoginAndPasswordPanel& LoginWith(SSO::SSOManager& wizard, const std::string& login,
                                             const std::string& password) {
        // Can be called repeatedly on one wizard, since both fields are set afresh each time. The
        // returned panel belongs to the wizard and must not be used after the wizard has gone.
        wizard.DoYouHaveAnAccountPanel_Yes();
        auto& panel = *wizard.ui().LoginPanel;
        Type(panel._ui.inputField, login);
        Type(panel._ui.passwordInputField, password);
        return panel;
    }
    /// The public token in hand, so that a fault of the token path meets only the password grant.
    void HoldPublicToken() {
        Answer got;
        gate().GetPublicAccessToken(Into(got));
        ASSERT_TRUE(StepUntil([&] { return got.called; }));
    }

    // The outcome of the request made by Open(). It stays uncalled while the wizard is open, and a
    // test that reads it over several wizards has to reset it between them.
    Answer answer;
    std::vector<std::string> grantLogins;
};

// Checks that each change restarts the search delay, that the waiting text leads to a single
// request, and that the panel then tells free, used and malformed addresses apart.
TEST_F(SSOManagerTest, AnEmailTypedLetterByLetterIsSearchedOnceAQuarterSecondAfterTheLastChange) {
    SSO::SSOManager* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->ui().DoYouHaveAnAccountPanel->IsShown());
    wizard->DoYouHaveAnAccountPanel_No();
    auto& create = *wizard->ui().CreateNewAccountPanel;
    const std::string email = "late.owl@example.test";
    // The address has 21 characters, so typing takes 21/60 = 0.35 seconds, longer than the delay
    // itself. A delay counted from the first key stroke would send a search for half an address.
    for (std::size_t n = 1; n <= email.size(); ++n) {
        Type(create._ui.loginNameInputField, email.substr(0, n));
        services.world->Step();  // a sixtieth of a second between key strokes
    }
    EXPECT_EQ(create.State(), LoginState::Searching);
    // With the frame after the last key stroke this makes about 0.217 seconds, still short of
    // 0.25.
    services.world->StepSeconds(0.2);
    EXPECT_EQ(Requests("GET", "/main/v1/users"), 0u) << "searched before the quarter second was up";
    ASSERT_TRUE(StepUntil([&] { return create.State() != LoginState::Searching; }));
    EXPECT_EQ(create.State(), LoginState::Available);
    EXPECT_EQ(Text(create._ui.loginNameMessage), Localized("SSO.CreateNewAccountPanel.LoginNameAvailable"));
    const auto searches = RecordOf("GET", "/main/v1/users");
    // One request for 21 changes: none of the shorter prefixes was searched.
    ASSERT_EQ(searches.size(), 1u);
    // The @ has to reach the query percent-encoded, as %40.
    EXPECT_NE(searches[0].value("target", "").find("email=late.owl%40example.test"), std::string::npos)
        << searches[0].dump();

    // An address that an account uses, and text that is no address.
    Type(create._ui.loginNameInputField, "wanderer@example.test");
    // This wait relies on the change putting the panel into Searching at once. Were it still
    // Available from the search before, the wait would end immediately and the next check would
    // fail.
    ASSERT_TRUE(StepUntil([&] { return create.State() != LoginState::Searching; }));
    EXPECT_EQ(create.State(), LoginState::Unavailable);
    Type(create._ui.loginNameInputField, "wanderer@");
    // Judged from the text alone, so the state is there without a frame or a search.
    EXPECT_EQ(create.State(), LoginState::BadFormat);
    EXPECT_FALSE(create.Button(SSO::SSOBasePanel::kConfirmButton)->isEnabled());
}

// A login needs at least four characters. With that the reset button is enabled, while the confirm
// button needs a password as well.
TEST_F(SSOManagerTest, TheLoginPanelsButtonsFollowTheLoginAndThePassword) {
    SSO::SSOManager* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    struct Case {
        const char* login;
        const char* password;
        bool confirm, reset;
    };
    // "abc" is one character short and blocks both buttons even with a password. "é€ü" has three
    // characters but takes seven bytes in UTF-8 (2 + 3 + 2), so a count of bytes would wrongly let
    // it through.
    const Case cases[] = {
        {"abc", "secret", false, false},
        {"abcd", "", false, true},
        {"abcd", "secret", true, true},
        {"é€ü", "secret", false, false},  // characters are counted, not bytes
    };
    // All cases share one wizard, so the last one also checks that buttons enabled by the case
    // before are disabled again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        auto& panel = LoginWith(*wizard, c.login, c.password);
        EXPECT_EQ(panel.Button(SSO::SSOBasePanel::kConfirmButton)->isEnabled(), c.confirm);
        EXPECT_EQ(panel.Button(SSO::SSOLoginAndPasswordPanel::kResetPasswordButton)->isEnabled(), c.reset);
    }
}

// A login name is refused on the spot, even though an account has it, while the address of an
// account leads to the reset request and its message.
TEST_F(SSOManagerTest, AResetPasswordNeedsAnEmailOfAnAccount) {
    struct Case {
        const char* login;
        bool reset;  ///< else the login panel's error names the invalid login
    };
    for (const Case c : {Case{"Wanderer", false}, Case{"wanderer@example.test", true}}) {
        SCOPED_TRACE(c.login);
        SSO::SSOManager* wizard = Open();
        ASSERT_NE(wizard, nullptr);
        auto& login = LoginWith(*wizard, c.login, "");
        wizard->LoginPanel_ResetPassword();
        const auto& ok = *wizard->ui().OkPanel;
        if (c.reset) {
            EXPECT_TRUE(login.IsWaiting());
            ASSERT_TRUE(StepUntil([&] { return ok.IsShown(); }));
            EXPECT_EQ(ok.Type(), MessageType::Standard);
            EXPECT_EQ(Text(ok._ui.title), Localized("SSO.PasswordReset.Title"));
            EXPECT_TRUE(wizard->didResetPassword());
            // The request names the account by its id, which the wizard was never given: only the
            // address was typed.
            EXPECT_EQ(Requests("DELETE", "/main/v1/user/101/password"), 1u);
            wizard->ui().OkPanel->OnOkButtonClicked();
            // The message's OK leads back with the typed address still in place.
            EXPECT_EQ(login.Login(), c.login);
        } else {
            EXPECT_FALSE(login.IsWaiting());
            EXPECT_EQ(Text(login._ui.errorMessage), Localized("SSO.LoginPanel.LoginEmailInvalidMessage"));
            EXPECT_EQ(wizard->lastError(), "invalid_pseudo_or_email");
            // This case runs first, so no request of the e-mail case can be in the count: zero
            // means the login was refused without asking the service.
            EXPECT_EQ(Requests("GET", "/main/v1/users"), 0u);
        }
        // Closing takes some frames, and a wizard opened while another is still open would only be
        // logged. The next pass therefore has to wait until this one has gone.
        wizard->Abort();
        ASSERT_TRUE(StepUntilGone());
    }
}

// Drives the waiting mode directly, without a request: first with the index of the button that
// waits, then without one, and at last back to normal with a requirement no longer met.
TEST_F(SSOManagerTest, WaitingDisablesEveryButtonAndSpinsOnlyTheOneThatWaits) {
    SSO::SSOManager* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    auto& login = LoginWith(*wizard, "Wanderer", "lantern-7");
    login.SwitchWaitingPanelMode(true, SSO::SSOBasePanel::kConfirmButton);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(login.Button(i)->isEnabled());
        auto* busy = login.Button(i)->GetComponent<VelmoraNet::Utils::ActivityIndicatorButton>();
        ASSERT_NE(busy, nullptr);
        EXPECT_EQ(busy->Waiting(), i == SSO::SSOBasePanel::kConfirmButton);
    }
    login.SwitchWaitingPanelMode(false);
    // Waiting without a button index is accepted, but it logs a warning that names the panel.
    login.SwitchWaitingPanelMode(true);
    EXPECT_TRUE(
        Logged(engine::LogType::Warning,
               "[Warning][SSOBasePanel] In LoginPanel you may want to specify a \"waitingButtonIndex\""));
    Type(login._ui.passwordInputField, "");
    login.SwitchWaitingPanelMode(false);  // the buttons follow the requirements again
    EXPECT_TRUE(login.Button(0)->isEnabled());
    // Leaving the waiting mode does not simply enable everything. The password was emptied
    // meanwhile, so confirm stays disabled while the button at index 0 comes back.
    EXPECT_FALSE(login.Button(SSO::SSOBasePanel::kConfirmButton)->isEnabled());
}

// Signs in through one wizard, then uses the welcome panel of a second to refuse and to accept the
// newsletters, and reads the result back from the service.
TEST_F(SSOManagerTest, ConsentSubscribesTheSignedInUserToEveryNewsletterOfTheCatalogue) {
    SSO::SSOManager* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    LoginWith(*wizard, kWanderer.name, kWanderer.password);  // subscribed to 1 of the 3
    wizard->LoginPanel_Yes();
    ASSERT_TRUE(StepUntil([&] { return answer.called; }));
    ASSERT_TRUE(gate().HasPrivateToken());

    // The welcome panel of a wizard opened for it (a refusal sends nothing).
    ASSERT_EQ(Find<SSO::SSOManager>(), nullptr);
    // Null callbacks are enough here, since the test talks to the welcome panel directly and signs
    // nobody in through this wizard. The first wizard must have gone before, or this call would
    // open none.
    SSO::SSOManager::InstantiateSSO(nullptr, nullptr, nullptr, std::nullopt);
    SSO::SSOWelcomePanel& welcome = *Find<SSO::SSOManager>()->ui().WelcomePanel;
    welcome.SubscribeToNewsletters(false);
    // Gives a request that should not be sent the time to show up before the count is read.
    services.StepRealtime(10);
    EXPECT_EQ(Requests("GET", "/main/v1/subscriptions/en"), 0u);
    welcome.SubscribeToNewsletters(true);
    const std::string line = "Newsletters subscriptions for user 'wanderer@example.test' : has been updated";
    ASSERT_TRUE(StepUntil([&] { return Logged(engine::LogType::Log, line); }));
    EXPECT_EQ(Requests("PUT", "/main/v1/user/me/subscriptions"), 1u);

    // Empty until the reply has come, which keeps "no answer yet" apart from "an answer with no
    // subscriptions".
    std::optional<std::vector<std::int32_t>> mine;
    std::make_shared<UserSubscriptionsGetListEndpoint>("")->Execute(
        [&](std::optional<UserSubscriptionGetSubscriptionData> list, WebErrorPtr) {
            // Filled even when the reply carries no list, so that a failed request ends the wait
            // and shows up in the comparison below.
            mine.emplace();
            if (list && list->Subscriptions)
                for (const auto& s : *list->Subscriptions) mine->push_back(s.Id);
        });
    ASSERT_TRUE(StepUntil([&] { return mine.has_value(); }));
    // The account began with one of the three, so the update must have added the other two and
    // kept the first.
    EXPECT_EQ(*mine, (std::vector<std::int32_t>{1, 2, 3}));
}

// The typed address is first resolved to its account, and the grant is then asked for with that
// account's login name.
TEST_F(SSOManagerTest, AnEmailThatMatchesAnAccountSignsInWithTheAccountsLoginName) {
    SSO::SSOManager* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    LoginWith(*wizard, "wanderer@example.test", kWanderer.password);
    wizard->LoginPanel_Yes();
    EXPECT_TRUE(wizard->ui().LoginPanel->IsWaiting());
    ASSERT_TRUE(StepUntil([&] { return answer.called; }));
    EXPECT_EQ(answer.Code(), "");
    // One grant only, and with the login name: the address itself was never tried.
    EXPECT_EQ(grantLogins, std::vector<std::string>{"Wanderer"});
    EXPECT_TRUE(gate().HasPrivateToken());
    // No frames are stepped after the answer, so the wizard has to be gone by the time the callers
    // are told.
    EXPECT_EQ(Find<SSO::SSOManager>(), nullptr) << "the wizard faded out and went";
}

// Sets a refusal by the service against a connection closed without a reply. The first leaves the
// user on the login panel to correct the password, the second leads to a message and from there
// back.
TEST_F(SSOManagerTest, AGrantRefusedStaysOnTheLoginPanelAndOneWithoutAReplyShowsTheConnectionFailure) {
    struct Case {
        const char* name;
        json fault;
        bool staysOnLogin;
        std::string lastError;
    };
    // The fault on the token route decides the outcome: a 401 with invalid_grant is a reply and
    // becomes "wrong_password", while a closed connection has no status to show and becomes "[-1]
    // no_response".
    const Case cases[] = {
        {"refused",
         {{"route", OAuthGate::kTokenPath}, {"kind", "status"}, {"status", 401}, {"error", "invalid_grant"}},
         true,
         "wrong_password"},
        {"no reply", {{"route", OAuthGate::kTokenPath}, {"kind", "close"}}, false, "[-1] no_response"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldPublicToken();
        SSO::SSOManager* wizard = Open();
        ASSERT_NE(wizard, nullptr);
        // Set only once the public token is held and the wizard is open, so that the next call on
        // the token route is the password grant.
        ASSERT_EQ(Fault(c.fault), 204);
        auto& login = LoginWith(*wizard, kWanderer.name, kWanderer.password);
        wizard->LoginPanel_Yes();
        ASSERT_TRUE(StepUntil([&] { return !login.IsWaiting(); }));
        EXPECT_EQ(wizard->lastError(), c.lastError);
        EXPECT_FALSE(answer.called) << "the gate's callers go on waiting";
        const auto& ok = *wizard->ui().OkPanel;
        if (c.staysOnLogin) {
            EXPECT_TRUE(login.IsShown());
            EXPECT_TRUE(Shown(login._ui.errorIndicator));
            EXPECT_EQ(Text(login._ui.errorMessage), Localized("SSO.Error.BadLoginPasswordCombination"));
            EXPECT_TRUE(login._ui.inputField->isSelected());
            // The field is selected with the caret after the last character, ready for a
            // correction.
            EXPECT_EQ(login._ui.inputField->caret(), std::string(kWanderer.name).size());
        } else {
            EXPECT_FALSE(login.IsShown());
            ASSERT_TRUE(ok.IsShown());
            EXPECT_EQ(ok.Type(), MessageType::Error);
            EXPECT_EQ(Text(ok._ui.title), Localized("Standard.Error.Title"));
            // The message is the localized text, an empty line, and then the same error text that
            // lastError() gives.
            EXPECT_EQ(Text(ok._ui.message), Localized("SSO.Error.UnableToConnect") + "\n\n[-1] no_response");
            wizard->ui().OkPanel->OnOkButtonClicked();
            EXPECT_TRUE(login.IsShown());
            EXPECT_EQ(login.Login(), kWanderer.name) << "back with the typed login";
        }
        // Clears the fault so that it cannot reach the token requests of the next pass.
        ASSERT_EQ(Control("DELETE", "/faults"), 204);
        wizard->Abort();
        ASSERT_TRUE(StepUntilGone());
        // Closing the wizard answers the waiting request with the abort error, so `answer` is
        // marked as called by now. Left that way, the next pass would fail its check that the
        // callers are still waiting.
        answer = {};
    }
}

// Walks the whole sign-up: choosing a login, repeating the password, confirming the age, declining
// the newsletters, and the success message. Two callers wait through all of it and are answered
// together at the end.
TEST_F(SSOManagerTest, ASignUpAndItsGrantEndInTheSuccessMessageAndAnswerTheWaitingCallers) {
    ReminderShownNow();
    SSO::SSOManager* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    Answer second;
    gate().GetPrivateAccessToken(true, Into(second));  // a silent caller waits for the same wizard
    wizard->DoYouHaveAnAccountPanel_No();
    auto& create = *wizard->ui().CreateNewAccountPanel;
    Type(create._ui.loginNameInputField, "fresh.face@example.test");
    Type(create._ui.passwordInputField, "ember-42");
    ASSERT_TRUE(StepUntil([&] { return create.State() == LoginState::Available; }));
    wizard->ChooseALoginNamePanel_Yes();
    auto& confirm = *wizard->ui().ConfirmNewAccountPanel;
    ASSERT_TRUE(confirm.IsShown());
    // One character short of the chosen password. A repeat that is only the beginning of it must
    // show the message and keep confirm disabled.
    Type(confirm._ui.passwordInputField, "ember-4");
    EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(confirm._ui.passwordMessage->gameObject())));
    EXPECT_FALSE(confirm.Button(SSO::SSOBasePanel::kConfirmButton)->isEnabled());
    Type(confirm._ui.passwordInputField, "ember-42");
    EXPECT_TRUE(confirm.Button(SSO::SSOBasePanel::kConfirmButton)->isEnabled());
    wizard->ConfirmAccountPanel_Yes();
    auto& validate = *wizard->ui().ValidateNewAccountPanel;
    ASSERT_TRUE(validate.IsShown());
    // Confirm depends on the age toggle, which starts unset.
    EXPECT_FALSE(validate.Button(SSO::SSOBasePanel::kConfirmButton)->isEnabled());
    validate._ui.userHasRequiredAgeToggle->setValue(true);
    EXPECT_TRUE(validate.Button(SSO::SSOBasePanel::kConfirmButton)->isEnabled());
    wizard->ValidateAccountPanel_Yes();  // no newsletter yet: the offer comes first
    ASSERT_TRUE(wizard->ui().WelcomePanel->IsShown());
    // Declining the offer does not stop the sign-up. The account is created and its first grant
    // made with no further input, and the next thing shown is the message.
    wizard->WelcomePanel_No();

    const auto& ok = *wizard->ui().OkPanel;
    ASSERT_TRUE(StepUntil([&] { return ok.IsShown(); }));
    EXPECT_EQ(ok.Type(), MessageType::Standard);
    EXPECT_EQ(Text(ok._ui.title), Localized("SSO.AccountCreationSuccess.Title"));
    EXPECT_EQ(Text(ok._ui.message), Localized("SSO.AccountCreationSuccess.Message"));
    // The new account's first grant uses the address as its login, as that is what was typed for
    // it.
    EXPECT_EQ(grantLogins, std::vector<std::string>{"fresh.face@example.test"});
    EXPECT_EQ(Requests("POST", "/main/v2/user"), 1u);
    EXPECT_FALSE(answer.called) << "the callers wait for the message's OK";

    wizard->ui().OkPanel->OnOkButtonClicked();
    // Both callers hang on the same wizard, so the one OK has to release the silent one too.
    ASSERT_TRUE(StepUntil([&] { return answer.called && second.called; }));
    EXPECT_EQ(answer.Code(), "");
    EXPECT_EQ(second.Code(), "");
    ASSERT_TRUE(gate().UserDetails());
    EXPECT_EQ(gate().UserDetails()->Email(), "fresh.face@example.test");
    EXPECT_TRUE(StepUntilGone());
    // Read at the end, so the search covers the creation request and the grant, both of which had
    // to carry the password.
    for (const auto& entry : services.log().entries())
        EXPECT_EQ(entry.message.find("ember-42"), std::string::npos)
            << "a password in the log: " << entry.message;
}

// Covers a caller that reacts to the abort by asking again from inside its own callback, at a
// moment when the closed wizard may still exist.
TEST_F(SSOManagerTest, TheCloseControlAnswersTheCallersAbortedByUserAndAnAnswerMayOpenTheNextWizard) {
    SSO::SSOManager* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    Answer again;
    // A caller that asks once more on hearing of the abort, while the closed wizard waits to go.
    gate().GetPrivateAccessToken(true, [&](OAuthErrorPtr error) {
        // Asks again only on the abort error, and with a request that is not silent, so the gate
        // has to open a new wizard. The answer goes to a separate object, which shows that the new
        // request is still waiting at the end.
        if (error && error->error == OAuthGate::kAbortError) gate().GetPrivateAccessToken(false, Into(again));
    });
    // Moves the first wizard past its opening panel, so that the opening panel found later can
    // only belong to a new one.
    wizard->DoYouHaveAnAccountPanel_Yes();
    wizard->Abort();
    EXPECT_FALSE(answer.called) << "not before the wizard has faded out";
    ASSERT_TRUE(StepUntil([&] { return answer.called; }));
    EXPECT_EQ(answer.Code(), OAuthGate::kAbortError);
    // Half a second of frames, for the closed wizard to go and the new one to settle.
    services.world->Step(30);
    // One from Open() and one from the request made inside the abort callback.
    EXPECT_EQ(signInsOpened, 2);
    ASSERT_EQ(Count<SSO::SSOManager>(), 1u) << "the closed one went, the next one is open";
    SSO::SSOManager* next = Find<SSO::SSOManager>();
    EXPECT_FALSE(next->isClosing());
    EXPECT_TRUE(next->ui().DoYouHaveAnAccountPanel->IsShown());
    // A wizard that is closing must not count as open, or the new request would be turned away as
    // a second one.
    EXPECT_FALSE(Logged(engine::LogType::Error, "[Error][SSOManager] Try to InstantiateSSO twice"));
    EXPECT_FALSE(again.called);
}

// The call made while a wizard is open leaves that one in place and only writes an error line.
TEST_F(SSOManagerTest, ASecondWizardIsOnlyLogged) {
    ASSERT_NE(Open(), nullptr);
    bool aborted = false;
    SSO::SSOManager::InstantiateSSO(
        nullptr, nullptr, [&] { aborted = true; }, std::nullopt);
    EXPECT_TRUE(Logged(engine::LogType::Error, "[Error][SSOManager] Try to InstantiateSSO twice"));
    EXPECT_EQ(Count<SSO::SSOManager>(), 1u);
    // The refused call does not run its own abort callback, so whoever makes such a call hears of
    // the refusal only through the log.
    EXPECT_FALSE(aborted);
}

}  // namespace
}  // namespace account_test
