// The token gate against the stand-in: one token request per scope with every waiter answered
// after the user record, silent failures, the stored refresh token's fate, the sign-in interface
// closed, cancelling, sign-out, the base online feature and the update-e-mail reminder.

#include "tests/services/account/AccountFixture.h"

namespace account_test {
namespace {

// Drives the gate through its token requests, mostly on the fixture's shared gate. A test prepares
// a stored refresh token or a fault on the service, asks for a token with a callback, and steps
// the world until the callback has run. It then checks the gate, the stored keys and the requests
// the service recorded. A request that has to wait returns an id, while one answered inside the
// call returns none. Gate state and stored keys outlast a loop pass, so the loops reset what would
// spoil the next case.
class OAuthGateTest : public AccountTest {};

TEST_F(OAuthGateTest,
       TwoPrivateRequestsWithAStoredRefreshTokenSendOneRefreshAndAnswerBothAfterTheUserRecord) {
    StoreRefreshTokenOf(kWanderer);
    std::vector<std::string> order;
    auto note = [&](std::string who) {
        // The name is captured by value because the parameter is gone when the gate calls back.
        // Each entry also notes whether the user record was there at that moment, so "first with
        // user" shows both success and the right order.
        return [&, who](OAuthErrorPtr error) {
            order.push_back(who + (error ? " " + error->error : "") +
                            (gate().UserDetails() ? " with user" : ""));
        };
    };
    // No frame runs between the two calls, so the second arrives while the first is still pending
    // and has to join it, although only the second is silent.
    const auto first = gate().GetPrivateAccessToken(false, note("first"));
    const auto second = gate().GetPrivateAccessToken(true, note("second"));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(gate().IsRetrievingPrivateToken());
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));

    EXPECT_EQ(order, (std::vector<std::string>{"first with user", "second with user"}));
    int refreshes = 0;
    // Other token requests may be recorded too, so only forms that name refresh_token are counted;
    // each comparison adds 0 or 1.
    for (const json& r : RecordOf("POST", "/main/v2/oauth/token"))
        refreshes += r["form"].dump().find("refresh_token") != std::string::npos;
    EXPECT_EQ(refreshes, 1) << "one refresh grant";
    EXPECT_EQ(signInsOpened, 0);
    EXPECT_TRUE(gate().HasPrivateToken());
    EXPECT_EQ(gate().UserDetails()->LoginName(), "Wanderer");
    EXPECT_EQ(gate().LatestLoginName(), "Wanderer");
    // A single entry: two answered waiters still start the cloud identity once.
    EXPECT_EQ(IdentityLog::started, std::vector<int>{101});
    // Answered at once now, without an id.
    Answer now;
    EXPECT_FALSE(gate().GetPrivateAccessToken(true, Into(now)));
    EXPECT_TRUE(now.called);
}

TEST_F(OAuthGateTest, ASilentRequestWithoutARefreshTokenHasFailedBeforeItReturns) {
    Answer answer;
    // With nothing stored to refresh from, the callback runs inside the call, which is why no
    // stepping comes before the checks.
    EXPECT_FALSE(gate().GetPrivateAccessToken(true, Into(answer)));
    EXPECT_TRUE(answer.called);
    EXPECT_EQ(answer.Code(), "no_private_token");
    EXPECT_EQ(answer.error->error_description, "The OAuthGate required a private token but silently failed.");
    // The frames give a wrongly queued request the chance to reach the service before the record
    // is checked for emptiness.
    services.world->Step(5);
    EXPECT_TRUE(Record().empty()) << "nothing is sent";
    EXPECT_EQ(signInsOpened, 0);
}

TEST_F(OAuthGateTest, ARejectedRefreshDeletesTheStoredTokenAndAnUnansweredOneKeepsIt) {
    struct Case {
        json fault;
        bool kept;
    };
    // A 401 is the service's verdict on the token, so the stored copy goes. A closed connection
    // says nothing about the token, so it stays for a later try.
    const Case cases[] = {
        {{{"route", "/main/v2/oauth/token"}, {"kind", "status"}, {"status", 401}, {"error", "invalid_grant"}},
         false},
        {{{"route", "/main/v2/oauth/token"}, {"kind", "close"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault.dump());
        StoreRefreshTokenOf(kWanderer);
        ASSERT_EQ(Control("POST", "/faults", c.fault), 204);
        Answer answer;
        gate().GetPrivateAccessToken(true, Into(answer));
        ASSERT_TRUE(StepUntil([&] { return answer.called; }));
        // The silent caller gets the same code in both cases; only the stored key tells a refusal
        // from a lost connection.
        EXPECT_EQ(answer.Code(), "no_private_token");
        EXPECT_EQ(KeyValueStore::HasKey(OAuthGate::kRefreshTokenKey), c.kept);
        EXPECT_FALSE(gate().HasPrivateToken());
        // Lifted here so that the next case, and the revoked token after the loop, do not meet
        // this fault.
        ASSERT_EQ(Control("DELETE", "/faults"), 204);
    }
    // Without the silent flag a failed refresh opens the sign-in interface instead.
    StoreRefreshTokenOf(kWanderer);
    ASSERT_EQ(Control("POST", "/revoke", {{"login", "Wanderer"}}), 204);
    Answer answer;
    gate().GetPrivateAccessToken(false, Into(answer));
    ASSERT_TRUE(StepUntil([&] { return signInsOpened == 1; }));
    // The request is still pending: the failed refresh passed it on to the sign-in, whose outcome
    // will answer it.
    EXPECT_FALSE(answer.called);
}

TEST_F(OAuthGateTest, ClosingTheSignInAnswersEveryWaiterWithAbortedByUser) {
    Answer loud, silent;
    ASSERT_TRUE(gate().GetPrivateAccessToken(false, Into(loud)));
    // On its own this silent request would fail at once, as no refresh token is stored. Because a
    // sign-in is already under way it joins that and gets an id.
    ASSERT_TRUE(gate().GetPrivateAccessToken(true, Into(silent))) << "waits for the sign-in";
    EXPECT_EQ(signInsOpened, 1);
    EXPECT_FALSE(silent.called);
    // The waiters are answered within this call, so the loop below checks them without stepping.
    sso.abort();
    for (const Answer* a : {&loud, &silent}) {
        EXPECT_TRUE(a->called);
        EXPECT_EQ(a->Code(), "aborted_by_user");
        EXPECT_EQ(a->error->status, -1);
    }
}

TEST_F(OAuthGateTest, CancellingTheOnlyPublicWaiterAbortsTheRequestAndTheNextStartsAfresh) {
    Answer cancelled;
    const auto id = gate().GetPublicAccessToken(Into(cancelled));
    ASSERT_TRUE(id);
    // Lets a frame pass first, so the cancel meets a request already under way.
    services.world->Step();
    EXPECT_TRUE(gate().CancelAccessTokenRequest(*id));
    EXPECT_FALSE(gate().CancelAccessTokenRequest(*id)) << "no longer waiting";
    EXPECT_FALSE(gate().IsRetrievingPublicToken());
    // Time for a late reply to come in; it must not reach the cancelled callback.
    services.world->Step(30);
    EXPECT_FALSE(cancelled.called);

    Answer next;
    // An id here means that the cancelled request left neither a token nor a blocked scope behind.
    ASSERT_TRUE(gate().GetPublicAccessToken(Into(next)));
    ASSERT_TRUE(StepUntil([&] { return next.called; }));
    EXPECT_EQ(next.Code(), "");
    EXPECT_TRUE(gate().HasPublicToken());
    EXPECT_FALSE(cancelled.called);
}

TEST_F(OAuthGateTest, SignOutDropsTheUserAndTheStoredTokenButKeepsThePublicToken) {
    Answer pub;
    gate().GetPublicAccessToken(Into(pub));
    ASSERT_TRUE(StepUntil([&] { return pub.called; }));
    ASSERT_EQ(SignIn(kWanderer).Code(), "");
    ASSERT_TRUE(KeyValueStore::HasKey(OAuthGate::kRefreshTokenKey));
    std::vector<bool> events;
    // Added after the sign-in, so the list holds only what LogOut raises: one update without a
    // user, delivered before LogOut returns.
    gate().OnUserDetailsUpdated.Add([&](const std::optional<User>& u) { events.push_back(u.has_value()); });

    gate().LogOut();
    EXPECT_EQ(events, std::vector<bool>{false});
    EXPECT_FALSE(gate().HasPrivateToken());
    EXPECT_FALSE(gate().UserDetails());
    EXPECT_FALSE(KeyValueStore::HasKey(OAuthGate::kRefreshTokenKey));
    EXPECT_FALSE(gate().RefreshToken());
    EXPECT_TRUE(gate().HasPublicToken());
    Answer again;
    EXPECT_FALSE(gate().GetPublicAccessToken(Into(again))) << "answered at once";
    EXPECT_TRUE(again.called);
}

TEST(AuthenticationTokensTest, OnlyAScopeNamingPrivateCountsAndExpiryHasNoMargin) {
    // Supplies the clock by which the tokens age, so it has to exist before they are made.
    engine::testing::HeadlessWorld world;
    struct Case {
        std::string scope;
        bool isPublic, isPrivate;
    };
    // The scope is matched by word and by case: "public private" grants both, while "Private"
    // grants neither.
    for (const Case& c : {Case{"public", true, false}, Case{"public private", true, true},
                          Case{"", false, false}, Case{"Private", false, false}}) {
        const AuthenticationTokens t("a", "r", 60, c.scope);
        EXPECT_EQ(t.HasPublicToken(), c.isPublic) << c.scope;
        EXPECT_EQ(t.HasPrivateToken(), c.isPrivate) << c.scope;
    }
    const AuthenticationTokens t("a", "r", 60, "public private");
    // With a lifetime of 60, the token still counts at exactly 60 and is expired at 60.001. From
    // then on HasPrivateToken is false although the scope names private.
    world.Advance(60);
    EXPECT_FALSE(t.HasExpired()) << "at the second itself";
    world.Advance(0.001);
    EXPECT_TRUE(t.HasExpired());
    EXPECT_FALSE(t.HasPrivateToken());
    // Text that is not JSON gives no tokens at all, but JSON with a member of the wrong kind gives
    // an object whose token is empty. A caller has to check for both.
    EXPECT_FALSE(AuthenticationTokens::FromBody("not json"));
    EXPECT_EQ(AuthenticationTokens::FromBody(R"({"access_token": 5})")->access_token, "")
        << "wrong kind reads empty";
}

TEST_F(OAuthGateTest, AnExpiredPrivateTokenStaysHeldAndTheNextPrivateRequestRefreshes) {
    ASSERT_EQ(SignIn(kWanderer).Code(), "");
    const std::string token = *gate().AccessToken();
    // Goes past the token's lifetime. The gate still hands out the old string afterwards, so
    // AccessToken alone does not show that a token is usable; HasPrivateToken does.
    services.world->Advance(3601);
    EXPECT_EQ(gate().AccessToken(), token);
    EXPECT_FALSE(gate().HasPrivateToken());
    EXPECT_FALSE(gate().TokenScope());
    Answer answer;
    gate().GetPrivateAccessToken(true, Into(answer));
    ASSERT_TRUE(StepUntil([&] { return answer.called; }));
    EXPECT_EQ(answer.Code(), "");
    EXPECT_NE(gate().AccessToken(), token);
    // The last entry is the request made after expiry. The recorded form lists field names, so a
    // missing or extra field fails the comparison.
    EXPECT_EQ(RecordOf("POST", "/main/v2/oauth/token").back()["form"],
              json({"grant_type", "client_id", "client_secret", "refresh_token"}));
}

TEST_F(OAuthGateTest, TheBaseFeatureIsGrantedOnlyToUsersWithoutIt) {
    struct Case {
        Login login;
        std::string tag;
        bool granted;
    };
    const Case cases[] = {
        {kWanderer, "vor-online", false}, {kNewcomer, "vor-online", true}, {kNewcomer, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login.name + " / " + c.tag);
        // A private token left from the previous case would answer the request at once, and no
        // sign-in would follow that could lead to a grant.
        gate().LogOut();
        services.root->SetApplicationBaseOnlineFeature({.tag = c.tag, .webcard = ""});
        // The service's record grows over the cases, so each one counts from where it began.
        const auto before = RecordOf("POST", "/main/v2/user/me/features").size();
        StoreRefreshTokenOf(c.login);
        Answer answer;
        gate().GetPrivateAccessToken(true, Into(answer));
        ASSERT_TRUE(StepUntil([&] { return answer.called; }));
        // The grant is neither awaited nor inspected: look for it on the wire.
        const auto grants = [&] { return RecordOf("POST", "/main/v2/user/me/features").size() - before; };
        if (c.granted) {
            EXPECT_TRUE(StepUntil([&] { return grants() == 1; }));
        } else {
            // An absence cannot be waited for, so the world simply runs on long enough for an
            // unwanted grant to show up.
            services.StepRealtime(150);
        }
        EXPECT_EQ(grants(), c.granted ? 1u : 0u);
    }
}

TEST_F(OAuthGateTest, TheUpdateEmailReminderShowsAtMostOnceInSevenDays) {
    int shown = 0;
    // Stands in for the pop-up: it counts the showing and reports back at once, so no case is left
    // with an open reminder.
    OAuthGate::SetUpdateEmailPresenter([&](std::function<void(bool)> done) {
        ++shown;
        done(false);
    });
    const auto now = Now();
    struct Case {
        Login login;
        std::optional<std::string> stored;  ///< the stored date before the sign-in
        bool due;
    };
    // Six days is 144 hours, inside the limit; seven days is 168, and the reminder is due again
    // from there. A stored text that cannot be read as a date counts like no date.
    const Case cases[] = {
        {kNewcomer, std::nullopt, true},
        {kNewcomer, FormatDateTime(now - std::chrono::hours(24 * 6)), false},
        {kNewcomer, FormatDateTime(now - std::chrono::hours(24 * 7)), true},
        {kNewcomer, "last tuesday", true},
        {kDrifter, std::nullopt, true},  // no "email_valid" in the reply: not known valid
        {kWanderer, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login.name + " / " + c.stored.value_or("none"));
        gate().LogOut();
        // A shown reminder stores its date, which would otherwise silence the next case that
        // expects none stored.
        KeyValueStore::DeleteKey(OAuthGate::kUpdateEmailPopUpDisplayDateKey);
        if (c.stored) KeyValueStore::SetString(OAuthGate::kUpdateEmailPopUpDisplayDateKey, *c.stored);
        shown = 0;
        ASSERT_EQ(SignIn(c.login).Code(), "");
        EXPECT_EQ(shown, c.due ? 1 : 0);
        // Showing must leave a readable date; for the "last tuesday" case this proves that the old
        // text was replaced.
        if (c.due)
            EXPECT_TRUE(ParseDateTime(KeyValueStore::GetString(OAuthGate::kUpdateEmailPopUpDisplayDateKey)));
    }
    // A silent sign-in (the refresh grant) never reminds.
    gate().LogOut();
    KeyValueStore::DeleteKey(OAuthGate::kUpdateEmailPopUpDisplayDateKey);
    shown = 0;
    // Same login and same missing date as the first case, which was due, so only the kind of
    // sign-in differs.
    StoreRefreshTokenOf(kNewcomer);
    Answer answer;
    gate().GetPrivateAccessToken(true, Into(answer));
    ASSERT_TRUE(StepUntil([&] { return answer.called; }));
    EXPECT_EQ(shown, 0);
}

TEST_F(OAuthGateTest, ARecordThatCannotBeFetchedStillAnswersTheWaitersWithSuccess) {
    // Only the user record fails; the token request itself goes through. The waiter therefore gets
    // success without a user, and code that runs after a success must still check UserDetails.
    ASSERT_EQ(
        Control(
            "POST", "/faults",
            {{"route", "/main/v1/user/me"}, {"kind", "status"}, {"status", 500}, {"error", "server_error"}}),
        204);
    StoreRefreshTokenOf(kWanderer);
    Answer answer;
    gate().GetPrivateAccessToken(true, Into(answer));
    ASSERT_TRUE(StepUntil([&] { return answer.called; }));
    EXPECT_EQ(answer.Code(), "");
    EXPECT_FALSE(gate().UserDetails());
    EXPECT_TRUE(IdentityLog::started.empty()) << "no record, no cloud identity";
    EXPECT_TRUE(services.log().Contains("Unable to retreive the UserDetails"));
}

TEST(OAuthGateConstruction, MissingParametersAndAMissingSignInHandlerAreConfigurationErrors) {
    ServicesRoot services;
    EXPECT_THROW(OAuthGate(nullptr), std::invalid_argument);
    NetworkParameters p;
    OAuthGate gate(&p);
    Answer answer;
    // The call both answers the callback with an error and throws, so a caller sees the failure
    // twice.
    EXPECT_THROW(gate.GetPrivateAccessToken(false,
                                            [&](OAuthErrorPtr e) {
                                                answer = {true, e};
                                            }),
                 std::invalid_argument);
    EXPECT_TRUE(answer.called) << "the waiter is not left waiting";
    Answer again;
    // Had the first failure left the scope marked as busy, this request would have joined it as a
    // waiter instead of throwing.
    EXPECT_THROW(gate.GetPrivateAccessToken(false,
                                            [&](OAuthErrorPtr e) {
                                                again = {true, e};
                                            }),
                 std::invalid_argument)
        << "the scope was left idle";
}

}  // namespace
}  // namespace account_test
