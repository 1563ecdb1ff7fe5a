// The token endpoint as the token gate meets it: each grant with its scope, and the OAuth error
// bodies of the refusals.

#include "tests/tools/vor-account-standin/StandInFixture.h"

namespace vortest {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

class TokenEndpointTest : public StandInTest {};

// One password grant is made before the table, because the refresh-token case needs a token that a
// grant has really given out. The other three cases need nothing prepared.
TEST_F(TokenEndpointTest, EachGrantGivesItsScope) {
    const Reply first =
        Grant({{"grant_type", "password"}, {"username", "Wanderer"}, {"password", "lantern-7"}});
    const std::string refresh = first.Json().value("refresh_token", "");
    // `refreshToken` says whether a non-empty refresh token is expected, not whether the member is
    // there: the check at the end of the loop reads it in all four cases.
    struct Case {
        const char* name;
        Fields fields;
        const char* scope;
        bool refreshToken;
    };
    const Case cases[] = {
        {"client credentials", {{"grant_type", "client_credentials"}}, "public", false},
        {"password by login",
         {{"grant_type", "password"}, {"username", "Wanderer"}, {"password", "lantern-7"}},
         "public private",
         true},
        {"password by e-mail, any case",
         {{"grant_type", "password"}, {"username", "Wanderer@Example.test"}, {"password", "lantern-7"}},
         "public private",
         true},
        {"refresh token",
         {{"grant_type", "refresh_token"}, {"refresh_token", refresh}},
         "public private",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = Grant(c.fields);
        // A failed ASSERT leaves the whole test, not just this round of the loop, so later cases
        // do not run. It has to come before the member checks: `body` is const, and operator[] on
        // a const json must not be asked for a missing member.
        ASSERT_EQ(r.status, 200) << r.text;
        const json body = r.Json();
        EXPECT_FALSE(body.contains("error"));
        EXPECT_EQ(body["scope"], c.scope);
        EXPECT_EQ(body["expires_in"], 3600);
        EXPECT_EQ(body["access_token"].get<std::string>().size(), 48u);
        // The client-credentials reply must still carry `refresh_token` as a text, only an empty
        // one. There `refreshToken` is false, so empty() has to equal true.
        EXPECT_EQ(body["refresh_token"].get<std::string>().empty(), !c.refreshToken);
    }
}

// The cases go through Form with their own path and client fields, since some of them spoil
// exactly those parts.
TEST_F(TokenEndpointTest, RefusalsCarryTheOAuthErrorBody) {
    const std::string refresh =
        Grant({{"grant_type", "password"}, {"username", "Newcomer"}, {"password", "candle-3"}})
            .Json()["refresh_token"];
    // Asserted because the third case relies on it: with the revocation failed, the token would
    // still be live and the case would test something else.
    ASSERT_EQ(Control("POST", "/revoke", {{"refresh_token", refresh}}), 204);
    struct Case {
        const char* name;
        std::string path;
        Fields fields;
        int status;
        const char* error;
    };
    // Each row departs from a good request in one point, such as "lantern-8" for "lantern-7", so
    // the error can only come from that point. Wrong credentials, revoked token included, expect
    // 401; wrongly built requests expect 400.
    const Case cases[] = {
        {"bad secret",
         "/main/v2/oauth/token",
         {{"grant_type", "client_credentials"}, {"client_id", kClientId}, {"client_secret", "guess"}},
         401,
         "invalid_client"},
        {"wrong password",
         "/main/v2/oauth/token",
         {{"grant_type", "password"},
          {"client_id", kClientId},
          {"client_secret", kClientSecret},
          {"username", "Wanderer"},
          {"password", "lantern-8"}},
         401,
         "invalid_grant"},
        {"revoked refresh token",
         "/main/v2/oauth/token",
         {{"grant_type", "refresh_token"},
          {"client_id", kClientId},
          {"client_secret", kClientSecret},
          {"refresh_token", refresh}},
         401,
         "invalid_grant"},
        {"grant in the query",
         "/main/v2/oauth/token?grant_type=client_credentials",
         {{"client_id", kClientId}, {"client_secret", kClientSecret}},
         400,
         "invalid_request"},
        {"a field the grant does not take",
         "/main/v2/oauth/token",
         {{"grant_type", "client_credentials"},
          {"client_id", kClientId},
          {"client_secret", kClientSecret},
          {"url", "https://x"}},
         400,
         "invalid_request"},
        {"unknown grant",
         "/main/v2/oauth/token",
         {{"grant_type", "implicit"}, {"client_id", kClientId}, {"client_secret", kClientSecret}},
         400,
         "unsupported_grant_type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal counts as ProtocolError on the client side, yet the status and the body remain
        // readable in the reply.
        const Reply r = Form(c.path, c.fields);
        EXPECT_EQ(r.result, net::RequestResult::ProtocolError);
        ASSERT_EQ(r.status, c.status) << r.text;
        const json body = r.Json();
        EXPECT_EQ(body["error"], c.error);
        EXPECT_FALSE(body["error_description"].get<std::string>().empty());
        // The body repeats the HTTP status as a number, so both are held against the same expected
        // value.
        EXPECT_EQ(body["status"], c.status);
        EXPECT_FALSE(body.contains("access_token"));
    }

    // A grant sent as JSON is no form post.
    net::WebRequestDef def{.url = "/main/v2/oauth/token", .method = net::Method::Post};
    // The members are those of a client-credentials grant with the right id and secret, so the
    // encoding of the body is what gets it refused.
    def.SetBody(
        json{{"grant_type", "client_credentials"}, {"client_id", kClientId}, {"client_secret", kClientSecret}}
            .dump(),
        "application/json");
    EXPECT_EQ(Send(def).Json()["error"], "invalid_request");
}

}  // namespace
}  // namespace vortest
