// The login panel on the account-service stand-in: what Sign In needs, which search a name makes,
// the error line of each failure, the forgotten password, the keys between the fields, closing
// (only a sign-in it was opened for is aborted), the account-creation page, the handler without a
// panel, the login acknowledgement (asked until accepted, declining keeps the save), the user
// information, and sign-out keeping the cloud copy.

#include <filesystem>
#include <string>
#include <vector>

#include "cloudsave/CloudSave/VorVelmConnectUserSettings.h"
#include "engine/input/Input.h"
#include "engine/ui/UISprite.h"
#include "session/Vor/SaveLoadUtility.h"
#include "tests/frontend/SSO/LoginPanelFixture.h"

namespace frontend_test {
namespace {

using Qor::Vor::CloudSave::VorVelmConnectUserSettings;

// The four cases run on one open panel. "abc" is one character short although it has a password,
// and "Wand" is long enough but has none, so each half of the rule fails alone. The other two must
// each send exactly one search, the name as login= and the address as email=.
TEST_F(LoginPanelTest, SignInNeedsFourCharactersAndAPasswordAndAnAddressSearchesByEmail) {
    struct Case {
        const char* login;
        const char* password;
        bool enabled;
        const char* query;  ///< what the search asks, or null: no search
    };
    const Case cases[] = {
        {"abc", "lantern-7", false, nullptr},
        {"Wand", "", false, nullptr},
        {"Nobody", "lantern-7", true, "login=Nobody"},
        {"wanderer@example.test", "wrong", true, "email=wanderer%40example.test"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        // The service's record grows through the whole loop, so each case compares with the count
        // taken just before it.
        const std::size_t searches = RecordOf("GET", "/main/v1/users").size();
        Fill(c.login, c.password);
        EXPECT_EQ(panel->ButtonSignIn->isEnabled(), c.enabled);
        // Called directly, whatever the button's state: for the first two cases the handler itself
        // has to refuse, since the disabled button is not in the way here.
        panel->OnCredentialsConfirmed();
        if (!c.query) {
            // A search that never starts gives nothing to wait for. These steps leave a wrongly
            // sent request time to reach the record before the count is compared.
            services.StepRealtime(10);
            EXPECT_EQ(RecordOf("GET", "/main/v1/users").size(), searches);
            continue;
        }
        ASSERT_TRUE(StepUntilAnswered());
        const auto all = RecordOf("GET", "/main/v1/users");
        ASSERT_EQ(all.size(), searches + 1);
        // The address is matched in its encoded form, with %40 for the @, so a search sent
        // unencoded fails here.
        EXPECT_NE(all.back().value("target", "").find(c.query), std::string::npos) << all.back().dump();
    }
    EXPECT_FALSE(waiting.called) << "the gate's caller waits on";
}

TEST_F(LoginPanelTest, EachFailureHasItsLineAndTheCallerWaitsOn) {
    struct Case {
        const char* name;
        Login login;
        // A null fault leaves the service working normally: the wrong password and the unknown
        // name fail by themselves.
        json fault;  ///< null: none
        std::string line;
    };
    const Case cases[] = {
        {"a wrong password", {"Wanderer", "wrong"}, nullptr, Text("SSO_BAD_LOGIN")},
        {"a token endpoint that fails", kWanderer,
         {{"route", OAuthGate::kTokenPath}, {"kind", "status"}, {"status", 500}}, Text("SSO_NO_CONNECTION")},
        {"no such account", {"Nobody", "x"}, nullptr, Text("SSO_LOGIN_OR_EMAIL_NOT_FOUND")},
        {"a search refused by the service", kWanderer,
         {{"route", "/main/v1/users"}, {"kind", "status"}, {"status", 400}, {"error", "bad_search"}},
         Text("SSO_LOGIN_OR_EMAIL_NOT_FOUND") + "\n"},
        {"a search without reply", kWanderer, {{"route", "/main/v1/users"}, {"kind", "close"}},
         Text("SSO_NO_CONNECTION")},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults set by an earlier case would otherwise still be active and could hide this case's
        // own cause.
        Control("DELETE", "/faults");
        if (!c.fault.is_null()) ASSERT_EQ(Control("POST", "/faults", c.fault), 204);
        Fill(c.login.name, c.login.password);
        panel->OnCredentialsConfirmed();
        ASSERT_TRUE(StepUntilAnswered());
        // A prefix match, because the panel may append more after the line. The refused search
        // expects the same text as the unknown account plus a line break, so there something must
        // follow the text on a new line.
        EXPECT_TRUE(Error().starts_with(c.line)) << Error();
        EXPECT_FALSE(waiting.called);
        // Clearing the line also keeps the cases apart: the next one cannot pass on an error left
        // over from this one.
        panel->OnUsernameInputChanged();
        EXPECT_EQ(Error(), "") << "typing clears the line";
    }
}

// The same path runs twice, first with a working reset and then with a 500 on it. The player sees
// the same dialog both times, so the request count at the end is what shows that both resets were
// really sent.
TEST_F(LoginPanelTest, TheForgottenPasswordShowsItsDialogAlsoWhenTheResetFails) {
    Open();
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "reset fails" : "reset sent");
        Control("DELETE", "/faults");
        if (fails)
            Control("POST", "/faults", {{"route", "/main/v1/user/101/password"}, {"kind", "status"}, {"status", 500}});
        // The password stays empty: asking for a reset needs the name alone.
        Fill("Wanderer", "");
        panel->OnForgotPasswordClicked();
        ASSERT_TRUE(StepUntil([&] { return Shown(panel->PanelResetPassword); }));
        // The login dialog has to be gone before OK is clicked, or finding it shown afterwards
        // would not prove that OK brought it back.
        ASSERT_TRUE(StepUntil([&] { return !Shown(panel->PanelLogin); })) << "the login dialog fades out";
        panel->OnResetInstructionsOKClicked();
        EXPECT_TRUE(Shown(panel->PanelLogin));
        // Waiting for the dialog to go keeps the second round's first wait from being met by the
        // dialog of the first.
        ASSERT_TRUE(StepUntil([&] { return !Shown(panel->PanelResetPassword); }));
    }
    // One request from each round, the failed one included, makes two.
    EXPECT_EQ(RecordOf("DELETE", "/main/v1/user/101/password").size(), 2u);
}

TEST_F(LoginPanelTest, TabShiftTabAndReturnMoveBetweenTheFieldsAndSignIn) {
    engine::InputSystem input(services.world->world());
    // All keys go down before one step and come up before the next, so Shift is still held in the
    // frame that sees Tab. The release gives the following call a fresh press of the same key.
    auto press = [&](std::initializer_list<engine::KeyCode> keys) {
        for (auto k : keys) input.Post(engine::KeyEvent{k, true});
        services.world->Step();
        for (auto k : keys) input.Post(engine::KeyEvent{k, false});
        services.world->Step();
    };
    Open();
    Fill(kWanderer.name, kWanderer.password);
    // The keys act on the selected field, so the name field is selected and a frame run before the
    // first one is sent.
    panel->InputUsername->setSelected(true);
    services.world->Step();
    press({engine::KeyCode::Tab});
    EXPECT_TRUE(panel->InputPassword->isSelected()) << "Tab: to the password";
    press({engine::KeyCode::LeftShift, engine::KeyCode::Tab});
    EXPECT_TRUE(panel->InputUsername->isSelected()) << "Shift+Tab: back to the name";
    press({engine::KeyCode::Return});
    EXPECT_TRUE(panel->InputPassword->isSelected()) << "Return: to the password";
    // Return in the name field has just moved the selection. It must not have started a search as
    // well, though both fields are filled in.
    EXPECT_FALSE(panel->IsSearchPending());
    press({engine::KeyCode::Return});
    // The press itself steps the world twice, in which the sign-in may already have finished.
    // Either a pending search or an answered caller therefore counts.
    EXPECT_TRUE(panel->IsSearchPending() || waiting.called) << "Return in the password signs in";
    ASSERT_TRUE(StepUntil([&] { return waiting.called; }));
    // An empty code means that the sign-in succeeded.
    EXPECT_EQ(waiting.Code(), "");
}

// The first half closes the panel in the middle of a search with two callers waiting; both get the
// abort code. The second half closes it after a completed sign-in, where the token must survive
// and no failure may be logged.
TEST_F(LoginPanelTest, ClosingAbortsOnlyASignInItWasOpenedFor) {
    Open();
    // The two-second delay keeps the search unanswered, so the close is sure to fall in the middle
    // of it.
    ASSERT_EQ(Control("POST", "/faults", {{"route", "/main/v1/users"}, {"kind", "delay"}, {"seconds", 2}}), 204);
    Fill(kWanderer.name, kWanderer.password);
    panel->OnCredentialsConfirmed();
    ASSERT_TRUE(panel->IsSearchPending());
    Answer second;
    // A second caller joins while the first sign-in is still open, to show that the abort reaches
    // both.
    gate().GetPrivateAccessToken(true, Into(second));
    panel->OnCloseSSODialog();
    EXPECT_FALSE(panel->IsSearchPending());
    EXPECT_EQ(waiting.Code(), OAuthGate::kAbortError);
    EXPECT_EQ(second.Code(), OAuthGate::kAbortError) << "every waiting caller";
    ASSERT_TRUE(StepUntil([&] { return !panel->IsVisible(); }));
    EXPECT_EQ(Error(), "") << "the aborted search answers nothing";

    // After a finished sign-in a close has nothing to abort.
    Control("DELETE", "/faults");
    LogIn(kWanderer);
    // The abort above may have logged the very message looked for below, so just the entries from
    // this mark on are checked.
    const std::size_t mark = LogMark();
    panel->OnCloseSSODialog();
    services.world->Step();
    EXPECT_TRUE(gate().HasPrivateToken());
    const auto entries = services.log().entries();
    for (std::size_t i = mark; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].message.find("Private access token failure"), std::string::npos) << entries[i].message;
}

TEST_F(LoginPanelTest, CreateAccountOpensTheSitesSignUpPageOnlyOverHttps) {
    std::vector<std::string> opened;
    // The hook stands in for the system browser: it notes each address and reports success.
    engine::Application::InstallDesktop({.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    }});
    Open();
    panel->OnCreateAccountClicked();
    // With a plain http address the second click must open nothing, so the list still holds the
    // one page from the first click.
    VelmoraNet::UserInterface::UserAccountContentController::SetAccountSite({.address = "http://127.0.0.1:9"});
    panel->OnCreateAccountClicked();
    // The hook holds a reference to the local list, so it is taken out before the list goes out of
    // scope.
    engine::Application::InstallDesktop({});
    EXPECT_EQ(opened, std::vector<std::string>{standIn.base() + "/en/signin"});
}

TEST_F(LoginPanelTest, WithoutAPanelTheSignInIsAbortedAtOnce) {
    // The panel must be gone before the gate is asked, hence the immediate destruction.
    engine::DestroyImmediate(panel->gameObject());
    gate().GetPrivateAccessToken(false, Into(waiting));
    // No step lies between the request and this check: the abort has to arrive within the call
    // itself, or the caller would wait for a panel that never comes.
    EXPECT_EQ(waiting.Code(), OAuthGate::kAbortError);
    EXPECT_TRUE(velm_test::HasBody(services.log(), engine::LogType::Error,
                                   "[Error][SSOManager] No login panel in the loaded scenes: the sign-in is aborted"));
}

// A newcomer signs in three times, declining twice and then accepting. The second round shows that
// a refusal is not remembered as an answer.
TEST_F(LoginPanelTest, TheAcknowledgementIsAskedUntilAcceptedAndDecliningKeepsTheSave) {
    Save();
    // Taken before the first sign-in, this copy is what both refusals must leave unchanged.
    const auto local = LocalSlot();
    ASSERT_EQ(local.size(), 3u);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        LogIn(kNewcomer);
        ASSERT_TRUE(StepUntil([&] { return Shown(panel->PanelLoginAcknowledgement); }));
        EXPECT_FALSE(Shown(panel->PanelUserInfo));
        panel->OnCancelLoginAcknowledgement();
        EXPECT_FALSE(gate().HasPrivateToken()) << "declining signs out";
        EXPECT_FALSE(Shown(panel->ConnectedIndicator));
        EXPECT_TRUE(Shown(panel->PanelLogin));
        EXPECT_EQ(LocalSlot(), local) << "and keeps the save";
        // Declining leads back to the login dialog, so the panel is closed and its fade waited out
        // before the next round.
        panel->OnCloseSSODialog();
        ASSERT_TRUE(StepUntil([&] { return !panel->IsVisible(); }));
    }

    LogIn(kNewcomer);
    ASSERT_TRUE(StepUntil([&] { return Shown(panel->PanelLoginAcknowledgement); }));
    // Accepting starts a full sync, so the test first waits until files can be synced at all.
    ASSERT_TRUE(StepUntil([] { return CloudSaveController::CanSyncFiles(); }));
    panel->OnAcknowledgedLogin();
    ASSERT_TRUE(StepUntilSynced());
    // Three objects, as many as the local slot held at the start.
    EXPECT_EQ(CloudObjects().size(), 3u) << "accepting runs the full sync";
    ASSERT_TRUE(StepUntil([&] { return Shown(panel->PanelUserInfo) && panel->LabelID->text() == "# 102"; }));
    EXPECT_EQ(panel->LabelUsername->text(), "Newcomer");
    EXPECT_EQ(panel->LabelEmail->text(), "newcomer@example.test");
    EXPECT_TRUE(Shown(panel->ConnectedIndicator));
    EXPECT_EQ(panel->InputPassword->value(), "") << "the password does not stay";
    EXPECT_FALSE(VorVelmConnectUserSettings::LoginAcknowledged()) << "until the next read";
}

TEST_F(LoginPanelTest, SignOutDeletesTheLocalSaveKeepsTheCloudCopyAndForgetsTheAcknowledgement) {
    LogIn(kWanderer);  // acknowledged on the account
    ASSERT_TRUE(StepUntil([&] { return Shown(panel->PanelUserInfo) && panel->LabelID->text() == "# 101"; }));
    EXPECT_TRUE(VorVelmConnectUserSettings::LoginAcknowledged());
    EXPECT_FALSE(Shown(panel->PanelLoginAcknowledgement));
    ASSERT_TRUE(StepUntil([&] { return panel->SpriteAvatar->sprite() != nullptr; })) << "the avatar";
    ASSERT_TRUE(StepUntil([] { return CloudSaveController::CanSyncFiles(); }));
    Save();
    FullSync();  // as the main menu's post-login steps run it for an account that accepted before
    // Both copies are taken after the full sync. They are the reference for what the sign-out
    // removes and what the next sign-in brings back.
    const auto local = LocalSlot();
    const auto cloudCopy = CloudObjects();
    ASSERT_EQ(cloudCopy.size(), 3u);

    panel->OnCopyAWSIdentityClicked();
    EXPECT_EQ(engine::Application::clipboard(), "VOR:" + aws()->IdentityId());
    // The click just asks for confirmation; the sign-out itself happens on the confirmed call.
    panel->OnLogoutClicked();
    EXPECT_TRUE(Shown(panel->ParentLogoutConfirmation));
    panel->OnLogoutConfirmed();
    // Of the slot's entries just "Log" is left, with its content unchanged.
    EXPECT_EQ(LocalSlot(), (std::map<std::string, std::string>{{"Log", local.at("Log")}}))
        << "the save and the session record go";
    EXPECT_FALSE(gate().HasPrivateToken());
    EXPECT_FALSE(KeyValueStore::HasKey(OAuthGate::kRefreshTokenKey));
    EXPECT_FALSE(VorVelmConnectUserSettings::LoginAcknowledged());
    ASSERT_TRUE(StepUntil([&] { return !panel->IsVisible(); }));
    // Leaves requests still under way after the sign-out time to reach the service, so that a
    // deletion of the cloud copy would show below.
    services.StepRealtime(30);

    LogIn(kWanderer);
    ASSERT_TRUE(StepUntil([] { return CloudSaveController::CanSyncFiles(); }));
    // Compared before the full sync, so an upload by that sync cannot hide a loss. The local save
    // was deleted, which means the sync below can restore it from the cloud copy alone.
    EXPECT_EQ(CloudObjects(), cloudCopy) << "the cloud copy stays";
    FullSync();
    EXPECT_EQ(LocalSlot(), local) << "and comes back";
}

}  // namespace
}  // namespace frontend_test
