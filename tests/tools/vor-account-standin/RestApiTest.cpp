// The REST API path by path (method, path and query to status and reply shape), the bearer-token
// checks, and the account changes that later replies show.

#include "tests/tools/vor-account-standin/StandInFixture.h"

namespace vortest {
namespace {

using M = net::Method;

class RestApiTest : public StandInTest {};

TEST_F(RestApiTest, EveryPathAnswersWithItsShape) {
    // Fetched once and reused by every row. Rows that reset the password or set the address expect
    // later rows with this token to pass, so such changes must leave granted tokens valid.
    const std::string mine = Token();                         // Wanderer (101), private
    // A second account, needed for conflicts and forbidden access. Its name also shows that names
    // are compared without regard to case: the row that asks for "newcomer" gets 409 because of
    // "Newcomer".
    const std::string other = Token("Newcomer", "candle-3");  // Newcomer (102), private
    // The client grant's token belongs to no account, so "me" paths answer it with 403, while
    // lookups by id, login or address accept it.
    const std::string pub = PublicToken();
    // Nobody maps to an empty token, for which Rest sends no Authorization header at all. That
    // gives 401, unlike the 403 for a valid token of the wrong kind.
    enum Who { Mine, Other, Public, Nobody };
    // The link path insists on this content type: the row that sends its body as plain JSON gets
    // 415.
    const auto kPatch = "application/prs.kel-online-features-patch+json";
    // Both sides of the size limits for game data: a key of 32 characters with a value of 2048 is
    // stored, while a key of 33 or a value of 2049 gives 400.
    const std::string key32(32, 'k'), key33(33, 'k'), value2048(2048, 'v');
    struct Case {
        M method;
        // Written already percent-encoded, since Send only puts the base URL in front: "%40"
        // stands for "@", and "%25" for the "%" that ends a login prefix search.
        std::string path;
        Who who;
        // No body and an empty object differ: Rest sends nothing for nullopt but "{}" for
        // json::object().
        std::optional<json> body;
        // An unknown id is 404 when it is the path's subject, as in user/999, but is merely left
        // out of a search: ids=3,101,102 gives 200 with a total of 2.
        int status;
        // Numbers in it index arrays, which also checks order: "/data/users/1/login_name" is the
        // second user found, "Drifter" for login=Wanderer,drifter.
        std::string pointer;  ///< must exist in the reply ("" for none: the body is empty)
        // Null switches the comparison off and leaves only the check that the pointer exists, so a
        // row cannot use it to expect a null in the reply.
        json value;           ///< its value, unless null
        const char* type = "application/json; charset=UTF-8";
    };
    const Case cases[] = {
        {M::Get,
         "/main/v1/user/me?extras=partners,boardgames,onlinegames,features",
         Mine,
         {},
         200,
         "/data/user/partners/0/partner_user_id",
         "wanda-at-partner"},
        {M::Get, "/main/v1/user/me", Mine, {}, 200, "/data/user/email_valid", true},
        {M::Get, "/main/v1/user/me", Public, {}, 403, "/error_code", "API002"},
        {M::Get, "/main/v1/user/me", Nobody, {}, 401, "/error", "invalid_token"},
        {M::Get, "/main/v1/user/me?extras=friends", Mine, {}, 400, "/status", 400},
        {M::Get, "/main/v1/user/102", Public, {}, 200, "/data/user/login_name", "Newcomer"},
        {M::Get, "/main/v1/user/999", Public, {}, 404, "/error_code", "API004"},
        {M::Put, "/main/v1/user/me", Mine, json{{"country", "FR"}, {"gender", "FEMALE"}, {"coppa", false}},
         204, ""},
        {M::Put, "/main/v1/user/me", Mine, json{{"gender", "OTHER"}}, 400, "/error_code", "API003"},
        {M::Put, "/main/v1/user/me", Mine, json{{"login_name", "newcomer"}}, 409, "/error_code", "API013"},
        {M::Post, "/main/v2/user", Public,
         json{{"password", "p"},
              {"email", "fresh@example.test"},
              {"newsletter", true},
              {"login_name", "Freshling"}},
         201, "/data/login_name", "Freshling"},
        {M::Post, "/main/v2/user", Public,
         json{{"password", "p"}, {"email", "WANDERER@example.test"}, {"newsletter", false}}, 409,
         "/error_code", "API011"},
        {M::Post, "/main/v2/user", Public, json{{"email", "x@example.test"}, {"newsletter", false}}, 400,
         "/error", "invalid_parameter"},
        {M::Delete, "/main/v1/user/102/password", Public, json::object(), 204, ""},
        {M::Delete, "/main/v1/user/999/password", Public, json::object(), 404, "/status", 404},
        {M::Delete, "/main/v1/user/me/password", Mine, json::object(), 204, ""},
        {M::Put, "/main/v1/user/me/email", Mine,
         json{{"email", "wanderer@example.test"}, {"newsletter", true}}, 204, ""},
        {M::Put, "/main/v1/user/me/email", Mine, json{{"email", "newcomer@example.test"}}, 409, "/error_code",
         "API011"},
        {M::Put, "/main/v1/user/me/email", Mine, json{{"email", "no-at-sign"}}, 400, "/status", 400},
        {M::Get, "/main/v1/subscriptions/en", Mine, {}, 200, "/data/subscriptions/2/id", 3},
        {M::Get, "/main/v1/user/me/subscriptions", Mine, {}, 200, "/data/subscriptions/0/id", 1},
        {M::Put, "/main/v1/user/me/subscriptions/fr", Mine, json{{"subscriptions", {1, 2}}}, 204, ""},
        {M::Get, "/main/v1/user/me/subscriptions/fr", Mine, {}, 200, "/data/subscriptions/1/id", 2},
        {M::Put, "/main/v1/user/me/subscriptions", Mine, json{{"subscriptions", {9}}}, 400, "/status", 400},
        {M::Get,
         "/main/v1/users?email=newcomer%40example.test&extras=avatar",
         Public,
         {},
         200,
         "/data/users/0/user_id",
         102},
        {M::Get, "/main/v1/users?email=not+an+address&extras=avatar", Public, {}, 400, "/status", 400},
        {M::Get,
         "/main/v1/users?ids=3,101,102&extras=avatar,features&limit=100",
         Public,
         {},
         200,
         "/data/total",
         2},
        {M::Get,
         "/main/v1/users?login=Wanderer,drifter&extras=avatar",
         Mine,
         {},
         200,
         "/data/users/1/login_name",
         "Drifter"},
        {M::Get,
         "/main/v1/users?login=dri%25&extras=avatar,features",
         Public,
         {},
         200,
         "/data/users/0/features/1",
         "vor-product-GHO"},
        {M::Get,
         "/main/v1/users?partner=3&partner_user=wanda-at-partner&extras=avatar",
         Public,
         {},
         200,
         "/data/users/0/user_id",
         101},
        {M::Get, "/main/v1/users?extras=avatar", Public, {}, 400, "/status", 400},
        {M::Get, "/main/v1/users?login=x&ids=1", Public, {}, 400, "/status", 400},
        {M::Put, "/main/v1/user/me/link", Mine,
         json{{"add", {{{"partner", 5}, {"partner_user", "w5"}}}}, {"remove", json::array()}}, 204, "",
         nullptr, kPatch},
        {M::Put, "/main/v1/user/me/link", Mine, json{{"add", {{{"partner", 6}, {"partner_user", "w6"}}}}},
         415, "/error_code", "API006"},
        {M::Put, "/main/v1/user/me/link", Other,
         json{{"add", {{{"partner", 3}, {"partner_user", "wanda-at-partner"}}}}}, 409,
         "/error_details/add/0/error_details/conflict_id", 101, kPatch},
        {M::Patch, "/main/v1/user/103/features", Public, json{{"remove", {"vor-online"}}}, 204, ""},
        {M::Patch, "/main/v1/user/103/features", Other, json{{"add", {"x"}}}, 403, "/error_code", "API002"},
        {M::Patch, "/main/v1/user/me/features", Mine, json{{"add", {"vor-product-GHO"}}}, 204, ""},
        {M::Patch, "/main/v1/user/me/features", Mine, json::object(), 400, "/status", 400},
        {M::Post, "/main/v2/user/me/features", Mine, json{{"tag", "vor-online"}}, 204, ""},
        {M::Post, "/main/v2/user/me/features", Mine, json{{"tag", "  "}}, 400, "/status", 400},
        {M::Post, "/main/v2/user/me/features", Public, json{{"tag", "vor-online"}}, 403, "/status", 403},
        {M::Get, "/main/v1/user/me/data/vor", Mine, {}, 200, "/data/vor/LOGIN_ACKNOWLEDGED", "true"},
        {M::Get, "/main/v1/user/me/data/another-game", Mine, {}, 200, "/data", json::object()},
        {M::Get, "/main/v1/user/101/data/vor", Mine, {}, 200, "/data/vor/LOGIN_ACKNOWLEDGED", "true"},
        {M::Get, "/main/v1/user/102/data/vor", Mine, {}, 403, "/status", 403},
        {M::Post, "/main/v1/user/me/data/vor", Mine, json{{key32, value2048}}, 200, "/data/vor/" + key32,
         value2048},
        {M::Post, "/main/v1/user/me/data/vor", Mine, json{{key33, "v"}}, 400, "/status", 400},
        {M::Post, "/main/v1/user/me/data/vor", Mine, json{{"K", std::string(2049, 'v')}}, 400, "/status",
         400},
        {M::Delete, "/main/v1/user/me/data/vor", Mine, json{key32}, 204, ""},
        {M::Delete, "/main/v1/user/me/data/vor", Mine, json::array(), 400, "/status", 400},
        {M::Get, "/main/v1/user/me/cognito", Mine, {}, 200, "/data/s3Bucket", "vor-saves"},
        {M::Get, "/main/v1/user/me/cognito", Public, {}, 403, "/status", 403},
        {M::Get, "/main/v1/nothing", Mine, {}, 404, "/error", "not_found"},
        {M::Get, "/main/v1/%FF%FE", Mine, {}, 404, "/error", "not_found"},  // echoed bytes that are not UTF-8
        {M::Post, "/main/v1/user/me", Mine, json::object(), 405, "/status", 405},
    };
    for (const Case& c : cases) {
        // Puts the row's method and path into every failure message below, since all rows share
        // the same check lines.
        SCOPED_TRACE(std::string(net::MethodName(c.method)) + " " + c.path);
        const std::string token = c.who == Mine ? mine : c.who == Other ? other : c.who == Public ? pub : "";
        const Reply r = Rest(c.method, c.path, token, c.body, c.type);
        // An ASSERT, so the first wrong status ends the whole test: later rows may depend on the
        // change this one should have made.
        ASSERT_EQ(r.status, c.status) << r.text;
        // These are the 204 rows. The loop moves on before parsing, because an empty text is not
        // JSON and has no envelope to check.
        if (c.pointer.empty()) {
            EXPECT_EQ(r.text, "");
            continue;
        }
        const json body = r.Json();
        // Must come before the comparison: on a const json, operator[] with a missing key is
        // undefined behaviour, not a null result.
        ASSERT_TRUE(body.contains(json::json_pointer(c.pointer))) << r.text;
        if (!c.value.is_null()) EXPECT_EQ(body[json::json_pointer(c.pointer)], c.value);
        // Successes come in the envelope; failures in the error body, never with "data".
        if (c.status < 300) {
            // The same member tells both shapes apart by its type: the boolean false in a success,
            // a string in a failure.
            EXPECT_EQ(body["error"], false);
            EXPECT_EQ(body["status"], c.status);
        } else {
            EXPECT_TRUE(body["error"].is_string());
            EXPECT_EQ(body["status"], c.status);
            EXPECT_TRUE(body["error_description"].is_string());
            EXPECT_TRUE(body["error_code"].is_string());
            EXPECT_FALSE(body.contains("data"));
        }
    }
}

TEST_F(RestApiTest, UpdatesChangeTheAccount) {
    const std::string token = Token();
    // Fetches the account anew on every call, so each check sees the state after the request
    // before it.
    auto me = [&] { return Rest(M::Get, "/main/v1/user/me?extras=features", token).Json()["data"]["user"]; };
    // Adds and removes in a single request, and both parts must take effect.
    ASSERT_EQ(Rest(M::Patch, "/main/v1/user/me/features", token,
                   json{{"add", {"vor-product-GHO", "vor-product-TWO"}}, {"remove", {"vor-online"}}})
                  .status,
              204);
    // JSON arrays compare element by element, so this fixes the order of the added tags as well as
    // the absence of any other.
    EXPECT_EQ(me()["features"], json({"vor-product-GHO", "vor-product-TWO"}));
    ASSERT_EQ(Rest(M::Post, "/main/v2/user/me/features", token, json{{"tag", "vor-online"}}).status, 204);
    // Repeated on purpose: adding a tag that is already there still gives 204, and the list below
    // holds it once, at the end.
    ASSERT_EQ(Rest(M::Post, "/main/v2/user/me/features", token, json{{"tag", "vor-online"}}).status, 204);
    EXPECT_EQ(me()["features"], json({"vor-product-GHO", "vor-product-TWO", "vor-online"}));

    // A new address is not confirmed yet; it signs in from now on.
    ASSERT_EQ(Rest(M::Put, "/main/v1/user/me/email", token,
                   json{{"email", "wanda@elsewhere.test"}, {"newsletter", true}})
                  .status,
              204);
    // One snapshot for the three checks, so they all describe the same reply.
    const json user = me();
    EXPECT_EQ(user["email"], "wanda@elsewhere.test");
    EXPECT_EQ(user["email_valid"], false);
    EXPECT_EQ(user["newsletter"], true);
    // The grant's username may be an address as well as a login name. The password is unchanged,
    // so only the address decides between this 200 and the 401 for the old one.
    EXPECT_EQ(
        Grant({{"grant_type", "password"}, {"username", "wanda@elsewhere.test"}, {"password", "lantern-7"}})
            .status,
        200);
    EXPECT_EQ(
        Grant({{"grant_type", "password"}, {"username", "wanderer@example.test"}, {"password", "lantern-7"}})
            .status,
        401);

    // Game data is kept per account and per game.
    ASSERT_EQ(Rest(M::Post, "/main/v1/user/me/data/vor", token, json{{"A", "1"}, {"B", "2"}}).status, 200);
    // The braces make a JSON array of two strings, the list of keys to drop. With A and B just
    // posted, removing A and LOGIN_ACKNOWLEDGED must leave B alone.
    ASSERT_EQ(Rest(M::Delete, "/main/v1/user/me/data/vor", token, json{"A", "LOGIN_ACKNOWLEDGED"}).status,
              204);
    EXPECT_EQ(Rest(M::Get, "/main/v1/user/me/data/vor", token).Json()["data"], json({{"vor", {{"B", "2"}}}}));
    // An account without data for the game gets an empty object, not one with an empty "vor"
    // inside.
    EXPECT_EQ(Rest(M::Get, "/main/v1/user/me/data/vor", Token("Newcomer", "candle-3")).Json()["data"],
              json::object());

    // A sign-up makes an account that signs in.
    ASSERT_EQ(Rest(M::Post, "/main/v2/user", PublicToken(),
                   json{{"password", "pw"}, {"email", "new@example.test"}, {"newsletter", false}})
                  .status,
              201);
    // The sign-up named no login, so the new account signs in by its address.
    EXPECT_EQ(
        Grant({{"grant_type", "password"}, {"username", "new@example.test"}, {"password", "pw"}}).status,
        200);
}

TEST_F(RestApiTest, AnExpiredTokenIsRefusedAndRecordedAsExpired) {
    // Set before the grant, because the lifetime counts for tokens granted after it. With 0 the
    // token has already expired when it is first used.
    ASSERT_EQ(Control("PUT", "/token-lifetime", {{"seconds", 0}}), 204);
    const Reply grant =
        Grant({{"grant_type", "password"}, {"username", "Wanderer"}, {"password", "lantern-7"}});
    EXPECT_EQ(grant.Json()["expires_in"], 0);
    const std::string token = grant.Json()["access_token"];
    // One path that needs a private token and one that a public token may read too: expiry must
    // stop both.
    for (const char* path : {"/main/v1/user/me", "/main/v1/users?ids=101&extras=avatar"}) {
        SCOPED_TRACE(path);
        const Reply r = Rest(M::Get, path, token);
        EXPECT_EQ(r.status, 401);
        EXPECT_EQ(r.Json()["error_description"], "The access token has expired");
        // Record reads the file again each time, and its last line belongs to the request just
        // answered. An expired token is still recognised as a private one, not recorded as
        // unknown.
        EXPECT_EQ(Record().back()["auth"],
                  json({{"kind", "bearer"}, {"token", "private"}, {"expired", true}}));
    }
    // The refresh grant still works, and gives a token of the lifetime set now.
    ASSERT_EQ(Control("PUT", "/token-lifetime", {{"seconds", 60}}), 204);
    const Reply refreshed =
        Grant({{"grant_type", "refresh_token"}, {"refresh_token", grant.Json()["refresh_token"]}});
    EXPECT_EQ(refreshed.Json()["expires_in"], 60);
    // Shows that the new token is usable, not just announced with a longer lifetime.
    EXPECT_EQ(Rest(M::Get, "/main/v1/user/me", refreshed.Json()["access_token"]).status, 200);
}

}  // namespace
}  // namespace vortest
