// User searches page by page through "_links"; the cloud identity from the account service to
// the identity service's credentials.

#include "tests/tools/vor-account-standin/StandInFixture.h"

namespace vortest {
namespace {

/// 250 accounts (ids 1 to 250) beside the default client.
std::filesystem::path ManyAccounts(const std::filesystem::path& dir) {
    // The avatar flag depends on the id: even ids have a picture, odd ones have none. The paging
    // test relies on this when it checks which users have an address.
    json accounts = json::array();
    for (int id = 1; id <= 250; ++id)
        accounts.push_back({{"user_id", id},
                            {"login", "player" + std::to_string(id)},
                            {"email", "p" + std::to_string(id) + "@example.test"},
                            {"password", "pw"},
                            {"avatar", id % 2 == 0}});
    const auto file = dir / "many.json";
    std::ofstream(file) << json{
        {"clients", {{{"id", kClientId}, {"secret", kClientSecret}}}},
        {"accounts", accounts}}.dump();
    return file;
}

class SearchPagingTest : public StandInTest {
protected:
    SearchPagingTest() : StandInTest(ManyAccounts(scratch.path())) {}
    // Static because the base class is constructed first and its argument already needs this
    // directory; an ordinary member would not exist yet at that point.
    static inline engine::testing::TempDir scratch;
};

TEST_F(SearchPagingTest, PagesOfAHundredFollowNextToTheEnd) {
    std::string ids;
    // Builds "250,249,…,1" with no comma after the last id. Descending order differs from the
    // order of the accounts file, so the check on `seen` can tell whether replies follow the
    // request.
    for (int id = 250; id >= 1; --id) ids += std::to_string(id) + (id > 1 ? "," : "");
    const std::string token = PublicToken();
    std::vector<int> seen;
    std::vector<std::size_t> pageSizes;
    std::string next = "/main/v1/users?ids=" + ids + "&extras=avatar&limit=100";
    // Declared outside the loop so that the last page is still there for the check of its "last"
    // link.
    json page;
    // Only the first address is built here; every further one comes from the reply, and the loop
    // ends when a page has no "next".
    while (!next.empty()) {
        const Reply r = Rest(net::Method::Get, next, token);
        ASSERT_EQ(r.status, 200) << r.text;
        page = r.Json()["data"];
        EXPECT_EQ(page["total"], 250);
        pageSizes.push_back(page["users"].size());
        for (const json& user : page["users"]) {
            seen.push_back(user["user_id"]);
            // Only users with a picture here have an address.
            EXPECT_EQ(user["avatar"].get<std::string>().empty(), user["user_id"].get<int>() % 2 == 1);
        }
        const json& links = page["_links"];
        EXPECT_TRUE(
            links["first"].get<std::string>().starts_with(standIn.base() + "/main/v1/users?ids=250,249,"));
        // The links are absolute while Send puts the base in front itself, so the base is cut off
        // here. Without that the address would hold it twice.
        next = links.contains("next") ? links["next"].get<std::string>().substr(standIn.base().size()) : "";
        // The current page is already counted in pageSizes, so more than one entry means the
        // second page or later, where "prev" must appear.
        EXPECT_EQ(links.contains("prev"), pageSizes.size() > 1);
    }
    // 250 users in pages of 100 start at offsets 0, 100 and 200, which leaves 50 for the last
    // page.
    EXPECT_EQ(pageSizes, (std::vector<std::size_t>{100, 100, 50}));
    ASSERT_EQ(seen.size(), 250u);
    for (int i = 0; i < 250; ++i) EXPECT_EQ(seen[i], 250 - i);  // in the order asked
    EXPECT_EQ(page["_links"]["last"],
              standIn.base() + "/main/v1/users?ids=" + ids + "&extras=avatar&offset=200&limit=100");

    // A limit above a hundred still pages by a hundred; a prefix search finds 111 players "player1…".
    const Reply capped =
        Rest(net::Method::Get, "/main/v1/users?login=player1%25&extras=avatar&limit=500", token);
    // "player1" itself, player10 to player19 and player100 to player199 match: 1 + 10 + 100 = 111.
    EXPECT_EQ(capped.Json()["data"]["total"], 111);
    EXPECT_EQ(capped.Json()["data"]["users"].size(), 100u);
}

class CloudIdentityTest : public StandInTest {
protected:
    /// GetCredentialsForIdentity as the client sends it: normal TLS checks, no pin, no bearer token.
    Reply Credentials(const json& body,
                      const std::string& target = "AWSCognitoIdentityService.GetCredentialsForIdentity",
                      const std::string& type = "application/x-amz-json-1.1") {
        net::WebRequestDef def{.url = "/", .method = net::Method::Post};
        // The action is named in this header, not in the path, which is why every call goes to
        // "/".
        def.headers = {{"x-amz-target", target}, {"x-amz-content-sha256", "UNSIGNED-PAYLOAD"}};
        def.SetBody(body.dump(), type);
        return Send(std::move(def), false);
    }
};

// The account service hands out an identity id and a token, and the two together buy credentials.
// The refusals afterwards each spoil one part of the request that has just succeeded, so the
// accepted call must come first.
TEST_F(CloudIdentityTest, TheIdentityTokenBuysCredentialsForThatIdentity) {
    const json identity = Rest(net::Method::Get, "/main/v1/user/me/cognito", Token()).Json()["data"];
    const std::string id = identity["identityId"];
    EXPECT_EQ(id, "us-east-1:00000000-0000-4000-8000-000000000101");
    EXPECT_TRUE(identity["identityPoolId"].get<std::string>().starts_with("us-east-1:"));
    EXPECT_EQ(identity["s3BucketRegion"], "us-east-1");
    EXPECT_EQ(identity["expirationTime"], 3600);
    // The token goes under the login provider's name, not as a bearer header.
    const json logins = {{"cognito-identity.amazonaws.com", identity["cognitoToken"]}};

    const Reply ok = Credentials({{"IdentityId", id}, {"Logins", logins}});
    ASSERT_EQ(ok.status, 200) << ok.text;
    const json reply = ok.Json();
    EXPECT_EQ(reply["IdentityId"], id);
    EXPECT_EQ(reply["Credentials"]["AccessKeyId"], "S3RVER");
    EXPECT_EQ(reply["Credentials"]["SecretKey"].get<std::string>().size(), 40u);
    EXPECT_FALSE(reply["Credentials"]["SessionToken"].get<std::string>().empty());
    // The parser makes an integer of a number written without fraction or exponent, so the reply
    // must write the time as, say, 1700000000.0 and not 1700000000.
    EXPECT_TRUE(reply["Credentials"]["Expiration"].is_number_float());

    // Another account's pool lies elsewhere; its token is not this identity's.
    const json drifter =
        Rest(net::Method::Get, "/main/v1/user/me/cognito", Token("Drifter", "fog-bank-9")).Json()["data"];
    EXPECT_TRUE(drifter["identityPoolId"].get<std::string>().starts_with("eu-west-1:"));
    EXPECT_EQ(drifter["s3Bucket"], "vor-dev-saves-dev");
    EXPECT_EQ(drifter["s3BucketRegion"], "eu-west-3");
    const json drifterLogins = {{"cognito-identity.amazonaws.com", drifter["cognitoToken"]}};

    struct Case {
        const char* name;
        json body;
        std::string target = "AWSCognitoIdentityService.GetCredentialsForIdentity";
        std::string type = "application/x-amz-json-1.1";
        // Compared in full with the reply's "__type".
        const char* error;
    };
    // Each row differs from the accepted request in one respect, so the error type shows which
    // check refused it. Drifter's token is genuine, but belongs to another identity.
    const Case cases[] = {
        {"another identity's token",
         {{"IdentityId", id}, {"Logins", drifterLogins}},
         {},
         {},
         "NotAuthorizedException"},
        {"no logins", {{"IdentityId", id}}, {}, {}, "NotAuthorizedException"},
        {"a made-up token",
         {{"IdentityId", id}, {"Logins", {{"cognito-identity.amazonaws.com", "x"}}}},
         {},
         {},
         "NotAuthorizedException"},
        {"another action",
         {{"IdentityId", id}, {"Logins", logins}},
         "AWSCognitoIdentityService.GetId",
         {},
         "UnknownOperationException"},
        {"plain JSON",
         {{"IdentityId", id}, {"Logins", logins}},
         {},
         "application/json",
         "SerializationException"},
        {"no identity id", {{"Logins", logins}}, {}, {}, "InvalidParameterException"},
        {"an unknown identity",
         {{"IdentityId", "us-east-1:nobody"}, {"Logins", logins}},
         {},
         {},
         "ResourceNotFoundException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row's {} gives an empty string, not the member's default value, so empty stands for
        // the ordinary target or type and is filled in here.
        const Reply r = Credentials(
            c.body, c.target.empty() ? "AWSCognitoIdentityService.GetCredentialsForIdentity" : c.target,
            c.type.empty() ? "application/x-amz-json-1.1" : c.type);
        // The status is the same for every refusal; only the type tells them apart.
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(r.Json()["__type"], c.error);
        EXPECT_TRUE(r.Json()["message"].is_string());
    }
}

TEST_F(CloudIdentityTest, AvatarsAndTheHandOverCodeComeFromTheSite) {
    const std::string avatar =
        Rest(net::Method::Get, "/main/v1/user/me", Token()).Json()["data"]["user"]["avatar"];
    // The base is cut off below by its length alone, so the address must be known to start with
    // it.
    ASSERT_TRUE(avatar.starts_with(standIn.base()));
    for (const std::string& path :
         {avatar.substr(standIn.base().size()), std::string("/builtin/avatar-neutral.jpg")}) {
        SCOPED_TRACE(path);
        net::WebRequestDef def{.url = path};
        // Sent without an Authorization header: pictures need no token.
        const Reply picture = Send(def);
        ASSERT_EQ(picture.status, 200);
        EXPECT_EQ(picture.text.substr(0, 3), "\xFF\xD8\xFF");  // a JPEG picture
    }
    EXPECT_EQ(Send({.url = "/avatars/102.jpg"}).status, 404);  // Newcomer has none

    // Uses Form directly because Grant would add the right client secret by itself, and the second
    // call needs a wrong one.
    const Reply code =
        Form("/main/v2/oauth/cl2is/code", {{"client_id", kClientId}, {"client_secret", kClientSecret}});
    ASSERT_EQ(code.status, 200);
    EXPECT_EQ(code.Json()["code"].get<std::string>().size(), 32u);
    const Reply refused =
        Form("/main/v2/oauth/cl2is/code", {{"client_id", kClientId}, {"client_secret", "guess"}});
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.Json()["error"], "invalid_client");
}

}  // namespace
}  // namespace vortest
