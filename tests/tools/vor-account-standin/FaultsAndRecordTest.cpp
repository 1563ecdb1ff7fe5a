// Faults of the control port as the client sees them, account flags set there, and the record of
// requests (names, never values).

#include "tests/tools/vor-account-standin/StandInFixture.h"

namespace vortest {
namespace {

// Sets up server behaviour through the control port, sends ordinary client requests, and checks
// what the client sees or what the server recorded. The fault, certificate and account tests each
// change server state first and then observe it with a token taken beforehand. The record test
// works the other way round: it makes a known sequence of requests and then reads the log by
// position, so adding or reordering a request there shifts its indexes.
class FaultsTest : public StandInTest {};

TEST_F(FaultsTest, EachFaultShowsAsTheClientSeesIt) {
    // Taken before any fault is set and reused by all the cases, so only the request under test
    // can meet a fault.
    const std::string token = Token();
    struct Case {
        const char* name;
        json fault;
        net::RequestResult result;
        long status;
        std::function<void(const Reply&)> check;
        float timeout = 5;
    };
    // A status of 0 goes with the cases where no HTTP reply reaches the client. The hang shortens
    // the default five-second time-out to half a second, while the 0.2-second delay stays well
    // inside it and succeeds.
    const Case cases[] = {
        {"status with an API error body",
         {{"route", "/main/v1/user/me"}, {"kind", "status"}, {"status", 503}, {"error", "maintenance"}},
         net::RequestResult::ProtocolError,
         503,
         [](const Reply& r) {
             // The error text and status come back from the fault's own fields. The fault names no
             // error_code, so only its type is checked.
             EXPECT_EQ(r.Json()["error"], "maintenance");
             EXPECT_EQ(r.Json()["status"], 503);
             EXPECT_TRUE(r.Json()["error_code"].is_string());
         }},
        {"a body that is not JSON",
         {{"route", "/main/v1/user/me"}, {"kind", "not_json"}, {"status", 502}},
         net::RequestResult::ProtocolError,
         502,
         [](const Reply& r) { EXPECT_TRUE(r.Json().is_discarded()); }},
        {"a body of the caller's",
         {{"route", "/main/v1/user/me"}, {"kind", "body"}, {"body", R"({"data":{}})"}},
         net::RequestResult::Success,
         200,
         [](const Reply& r) { EXPECT_EQ(r.text, R"({"data":{}})"); }},
        {"no reply",
         {{"route", "/main/v1/user/me"}, {"kind", "close"}},
         net::RequestResult::ConnectionError,
         0,
         [](const Reply& r) { EXPECT_EQ(r.text, ""); }},
        {"a hang cut by the time-out",
         {{"route", "/main/v1/user/me"}, {"kind", "hang"}},
         net::RequestResult::Timeout,
         0,
         [](const Reply& r) { EXPECT_EQ(r.text, ""); },
         0.5f},
        {"a delay, then the reply",
         {{"route", "/main/v1/user/me"}, {"kind", "delay"}, {"seconds", 0.2}},
         net::RequestResult::Success,
         200,
         [](const Reply& r) { EXPECT_EQ(r.Json()["data"]["user"]["user_id"], 101); }},
        {"another method is not met",
         {{"route", "/main/v1/user/me"}, {"method", "PUT"}, {"kind", "close"}},
         net::RequestResult::Success,
         200,
         [](const Reply&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so the count is added to a copy.
        json fault = c.fault;
        fault["times"] = 1;
        // A fault that was not accepted would leave the normal reply to be judged, so the test
        // stops here.
        ASSERT_EQ(Control("POST", "/faults", fault), 204);
        net::WebRequestDef def{.url = "/main/v1/user/me", .timeoutSeconds = c.timeout};
        def.headers.push_back({"Authorization", "bearer " + token});
        const Reply r = Send(def);
        EXPECT_EQ(r.result, c.result) << r.error;
        EXPECT_EQ(r.status, c.status);
        c.check(r);
        // Clears a fault that was never met: the PUT-only one is not used up by this GET and would
        // otherwise stay set after its case.
        ASSERT_EQ(Control("DELETE", "/faults"), 204);
    }
    // Met once, a fault is gone; the hand-over's faults are set the same way.
    ASSERT_EQ(Control("POST", "/faults",
                      {{"route", "/main/v2/oauth/cl2is/code"},
                       {"kind", "body"},
                       {"body", R"({"code":""})"},
                       {"times", 1}}),
              204);
    const std::vector<std::pair<std::string, std::string>> client = {{"client_id", kClientId},
                                                                     {"client_secret", kClientSecret}};
    // The same form is sent twice: the first call meets the fault and gets the empty code, the
    // second gets a real code of 32 characters.
    EXPECT_EQ(Form("/main/v2/oauth/cl2is/code", client).Json()["code"], "");
    EXPECT_EQ(Form("/main/v2/oauth/cl2is/code", client).Json()["code"].get<std::string>().size(), 32u);
    // The token endpoint's status fault answers with the OAuth body.
    ASSERT_EQ(
        Control("POST", "/faults", {{"route", "/main/v2/oauth/token"}, {"kind", "status"}, {"status", 500}}),
        204);
    // The whole object is compared, so an extra field such as the API body's error_code would fail
    // here.
    const json oauth = Grant({{"grant_type", "client_credentials"}}).Json();
    EXPECT_EQ(oauth, json({{"error", "fault"},
                           {"error_description", "A fault set through the control port"},
                           {"status", 500}}));

    // Each of these is refused for one reason: an unknown kind, no route, a delay without seconds,
    // and a status of 42, which is no three-digit HTTP code.
    for (const json& bad : {json{{"route", "/x"}, {"kind", "explode"}}, json{{"kind", "close"}},
                            json{{"route", "/x"}, {"kind", "delay"}},
                            json{{"route", "/x"}, {"kind", "status"}, {"status", 42}}})
        EXPECT_EQ(Control("POST", "/faults", bad), 400) << bad;
}

TEST_F(FaultsTest, AMismatchedCertificateIsRefusedInsideTheHandshake) {
    // The token is fetched while the matching certificate is still in use, because a pinned
    // request fails after the switch.
    const std::string token = Token();
    ASSERT_EQ(Control("PUT", "/certificate", {{"matching", false}}), 204);
    // Counted after the token request, so an equal count later shows that the refused request
    // added no entry.
    const std::size_t recorded = Record().size();
    net::WebRequestDef def{.url = "/main/v1/user/me"};
    def.headers.push_back({"Authorization", "bearer " + token});
    const Reply refused = Send(def);
    EXPECT_EQ(refused.result, net::RequestResult::ConnectionError);
    EXPECT_EQ(refused.error, "the certificate check refused the server certificate");
    EXPECT_EQ(Record().size(), recorded);  // the request never arrived
    // The CA file still trusts it: only the pin tells the two apart.
    EXPECT_EQ(Send(def, false).status, 200);
    // With the matching certificate back, the unchanged request succeeds, which ties the earlier
    // refusal to the certificate and not to the token or the request.
    ASSERT_EQ(Control("PUT", "/certificate", {{"matching", true}}), 204);
    EXPECT_EQ(Send(def).status, 200);
}

TEST_F(FaultsTest, ControlSetsAccountFlagsAndRevokes) {
    const std::string token = Token("Newcomer", "candle-3");
    // Asks the server again on every call with the same token, so a flag changed through the
    // control port shows without a new login.
    auto user = [&] { return Rest(net::Method::Get, "/main/v1/user/me", token).Json()["data"]["user"]; };
    EXPECT_EQ(user()["email_valid"], false);
    EXPECT_EQ(user()["validated"], false);
    // The lower-case login still finds the account. A null removes the field from the reply, which
    // is different from setting it to false.
    ASSERT_EQ(Control("PATCH", "/accounts/newcomer", {{"validated", true}, {"email_valid", nullptr}}), 204);
    EXPECT_FALSE(user().contains("email_valid"));
    EXPECT_EQ(user()["validated"], true);
    ASSERT_EQ(Control("PATCH", "/accounts/Newcomer", {{"email_valid", true}}), 204);
    EXPECT_EQ(user()["email_valid"], true);
    // An unknown login gives 404, while a known login with a field that cannot be set gives 400.
    EXPECT_EQ(Control("PATCH", "/accounts/Nobody", {{"validated", true}}), 404);
    EXPECT_EQ(Control("PATCH", "/accounts/Newcomer", {{"name", "x"}}), 400);

    // Revoking by login ends every refresh token of the account.
    const std::string refresh =
        Grant({{"grant_type", "password"}, {"username", "Newcomer"}, {"password", "candle-3"}})
            .Json()["refresh_token"];
    ASSERT_EQ(Control("POST", "/revoke", {{"login", "Newcomer"}}), 204);
    EXPECT_EQ(Grant({{"grant_type", "refresh_token"}, {"refresh_token", refresh}}).status, 401);
    // The token was already ended by the login's revocation, so naming it again finds nothing.
    EXPECT_EQ(Control("POST", "/revoke", {{"refresh_token", refresh}}), 404);
}

class RecordTest : public StandInTest {};

TEST_F(RecordTest, HoldsHeaderAndFormFieldNamesNeverTheirValues) {
    const Reply grant =
        Grant({{"grant_type", "password"}, {"username", "Wanderer"}, {"password", "lantern-7"}});
    // Both tokens are kept for the search through the record at the end.
    const std::string access = grant.Json()["access_token"], refresh = grant.Json()["refresh_token"];
    // The refresh does not end the earlier access token: the PUT below still uses it and is
    // recorded with 204.
    Grant({{"grant_type", "refresh_token"}, {"refresh_token", refresh}});
    Rest(net::Method::Put, "/main/v1/user/me/email", access, json{{"newsletter", true}});
    // PublicToken makes a request of its own before this GET is sent, so it takes entry 3 and the
    // GET entry 4.
    Rest(net::Method::Get, "/main/v1/user/me", PublicToken());

    const auto lines = Record();
    // Two grants, the PUT, the public token's request and the GET make five. The size is asserted
    // because the indexes below depend on it.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["method"], "POST");
    EXPECT_EQ(lines[0]["target"], "/main/v2/oauth/token");
    // Array comparison is ordered, so this also fixes the order of the fields, with the client's
    // two coming ahead of those passed to Grant.
    EXPECT_EQ(lines[0]["form"], json({"client_id", "client_secret", "grant_type", "username", "password"}));
    EXPECT_EQ(lines[0]["status"], 200);
    // The client identifies itself in the form here, so there is no authorization to describe.
    EXPECT_TRUE(lines[0]["auth"].is_null());
    EXPECT_EQ(lines[1]["form"], json({"client_id", "client_secret", "grant_type", "refresh_token"}));
    // The token is recorded by its kind and whether it has expired, not by its text.
    EXPECT_EQ(lines[2]["auth"], json({{"kind", "bearer"}, {"token", "private"}, {"expired", false}}));
    EXPECT_EQ(lines[2]["status"], 204);
    const json& headers = lines[2]["headers"];
    // Looks for each name separately, so further headers and their order do not matter.
    for (const char* name : {"Authorization", "Content-Type", "Content-Length", "Host"})
        EXPECT_NE(std::find(headers.begin(), headers.end(), name), headers.end()) << name;
    EXPECT_EQ(lines[4]["auth"]["token"], "public");
    EXPECT_EQ(lines[4]["status"], 403);

    // Searches the raw file instead of the parsed entries, so a value leaking into any field is
    // found, even one not checked above.
    std::ifstream in(dir.path() / "record.jsonl");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const std::string& secret : {std::string(kClientSecret), std::string("lantern-7"), access, refresh})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace vortest
