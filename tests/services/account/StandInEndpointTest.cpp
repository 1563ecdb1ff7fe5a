// Endpoints and the gate together on the stand-in: an expired private token is renewed rather
// than sent (the cloud-identity request among the calls), a failed renewal falls back to the
// public token, a certificate that does not match the pin, and no secret in a log line or URL.

#include <thread>

#include "services/account/Network/RestApi/UserEndpoints.h"
#include "tests/services/account/AccountFixture.h"

namespace account_test {
namespace {

/// The cloud identity's request: public scope, a reply that carries a credential.
class CognitoProbe : public EndpointT<std::string> {
public:
    explicit CognitoProbe(OAuthGate* gate) : EndpointT<std::string>(false, gate) {
        _URL = "/main/v1/user/me/cognito";
    }

protected:
    bool _LogsResult() const override { return false; }
    void ProcessResponse(const Completion& done) override { done(_HTTPResponse.DataAsText(), nullptr); }
};

template <class E>
WebErrorPtr Execute(ServicesRoot& services, const std::shared_ptr<E>& endpoint) {
    bool called = false;
    WebErrorPtr error;
    endpoint->Execute([&](auto&&... args) {
        called = true;
        error = std::get<sizeof...(args) - 1>(std::forward_as_tuple(args...));
    });
    EXPECT_TRUE(services.StepUntil([&] { return called; }));
    return error;
}

/// Tokens live two seconds at the stand-in, so an expiry on the manual clock is one there too.
class ShortTokensTest : public AccountTest {
protected:
    ShortTokensTest() : AccountTest(2) {}
    void LetTokensExpire() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        services.world->Advance(3);
        ASSERT_FALSE(gate().HasPrivateToken());
    }
};

TEST_F(ShortTokensTest, AnExpiredPrivateTokenIsRenewedForPublicCallsAndNeverSent) {
    ASSERT_EQ(SignIn(kWanderer).Code(), "");
    LetTokensExpire();

    auto cognito = std::make_shared<CognitoProbe>(&gate());
    EXPECT_FALSE(Execute(services, cognito)) << "renewed silently, then sent";
    EXPECT_TRUE(gate().HasPrivateToken());
    const auto calls = RecordOf("GET", "/main/v1/user/me/cognito");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["auth"]["token"], "private");
    EXPECT_EQ(calls[0]["status"], 200);
    for (const json& r : Record())
        if (r["auth"].is_object()) EXPECT_NE(r["auth"].value("expired", false), true) << r.dump();
    for (const auto& e : services.log().entries())
        if (e.message.find("/cognito") != std::string::npos &&
            e.message.find("Request Success") != std::string::npos)
            EXPECT_EQ(e.message.find("\"result\""), std::string::npos)
                << "the credential reply is not logged";

    // The renewal fails (the refresh token was revoked): a public-scope call goes out with the public token.
    ASSERT_EQ(Control("POST", "/revoke", {{"login", "Wanderer"}}), 204);
    LetTokensExpire();
    auto details = std::make_shared<UserUserGetUserDetailsEndpoint>(102, Extras::None, &gate());
    EXPECT_FALSE(Execute(services, details));
    const auto lookups = RecordOf("GET", "/main/v1/user/102");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0]["auth"]["token"], "public");
    EXPECT_FALSE(KeyValueStore::HasKey(OAuthGate::kRefreshTokenKey)) << "the rejected refresh token is gone";
}

class StandInEndpointTest : public AccountTest {};

TEST_F(StandInEndpointTest, ACertificateThatDoesNotMatchThePinFailsTheRequest) {
    Answer pub;
    gate().GetPublicAccessToken(Into(pub));
    ASSERT_TRUE(StepUntil([&] { return pub.called; }));
    ASSERT_EQ(Control("PUT", "/certificate", {{"matching", false}}), 204);
    auto details = std::make_shared<UserUserGetUserDetailsEndpoint>(102, Extras::None, &gate());
    const WebErrorPtr error = Execute(services, details);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->error, "request_failure");
    EXPECT_TRUE(error->status < 100 || error->status > 599);
    EXPECT_TRUE(RecordOf("GET", "/main/v1/user/102").empty());
}

TEST_F(StandInEndpointTest, SignInRefreshAndSignOutLeaveNoSecretInALogLineOrAUrl) {
    std::vector<std::string> secrets{kClientSecret, kWanderer.password};
    ASSERT_EQ(SignIn(kWanderer).Code(), "");
    secrets.push_back(*gate().AccessToken());
    secrets.push_back(*gate().RefreshToken());
    secrets.push_back(KeyValueStore::GetString(OAuthGate::kRefreshTokenKey));  // the enciphered form too
    services.world->Advance(3601);
    Answer refreshed;
    gate().GetPrivateAccessToken(true, Into(refreshed));
    ASSERT_TRUE(StepUntil([&] { return refreshed.called; }));
    ASSERT_EQ(refreshed.Code(), "");
    secrets.push_back(*gate().AccessToken());
    auto reset = std::make_shared<UserPasswordResetPasswordEndpoint>(&gate());
    EXPECT_FALSE(Execute(services, reset));
    gate().LogOut();

    const auto entries = services.log().entries();
    ASSERT_GT(entries.size(), 10u);
    for (const std::string& secret : secrets) {
        ASSERT_GT(secret.size(), 4u);
        for (const auto& e : entries) EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
        for (const json& r : Record()) EXPECT_EQ(r.value("target", "").find(secret), std::string::npos);
    }
    for (const auto& e : entries) {
        // The grant's name may be logged ("grant_type":"password"), never such a member.
        EXPECT_EQ(e.message.find("\"password\":"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("\"refresh_token\":"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("client_secret"), std::string::npos) << e.message;
    }
}

}  // namespace
}  // namespace account_test
