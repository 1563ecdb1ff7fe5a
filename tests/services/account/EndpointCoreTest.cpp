// The REST endpoint core against a capturing TLS server pinned like the account service: headers,
// body and media type by method, the outcome of each kind of reply, aborting before the token,
// the sending log, key pinning and addresses that are not https://.

#include <mutex>

#include "engine/net/Certificate.h"
#include "services/account/Network/CertificateVerifier.h"
#include "services/account/Network/RestApi/UserEndpoints.h"
#include "tests/services/account/AccountFixture.h"

namespace account_test {
namespace {

// Sends endpoints through the gate to a local TLS server and compares what the server saw with
// what the caller got back. A request first fetches a public token from the server's token route
// and then goes to a path under /t/, where the handler records it and picks the reply by the
// path's last part. Each fixture test calls services.Make before it uses the gate. The handlers
// run on the server's threads, so the recorded requests are guarded by a mutex. The last two tests
// do without this server: one checks pin matching alone, the other a plain http listener.
struct Seen {
    std::string method, path, authorization, cacheControl, contentType, userAgent, body;
    bool hasBody = false;
};

/// A test endpoint whose method, path, body and flags the test sets.
class Probe : public Endpoint {
public:
    // Nothing checks the combination: the patch flag can be set for a method other than PUT, which
    // the header test uses to show that it has no effect there.
    Probe(OAuthGate* gate, std::string method, std::string path,
          std::optional<nlohmann::ordered_json> params = {}, bool patch = false)
        : Endpoint(false, gate) {
        _HttpMethod = std::move(method);
        _URL = std::move(path);
        _Parameters = std::move(params);
        _usePutAsPatch = patch;
    }
};

// A null error means success only when called is set; without that flag, a callback that never ran
// would look the same.
struct Done {
    bool called = false;
    WebErrorPtr error;
};

class EndpointCoreTest : public ::testing::Test {
protected:
    EndpointCoreTest() : cert(vortest::MakeCertificate(dir.path(), "server", "IP:127.0.0.1")), server(cert) {
        // Each endpoint in these tests needs a public token first; its value turns up again in the
        // Authorization header that the header test expects.
        server.http().Post("/main/v2/oauth/token", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"access_token":"tok-public","expires_in":3600,"scope":"public"})",
                            "application/json");
        });
        auto capture = [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Held only while recording; the reply is built after the lock is released.
                std::lock_guard lock(mutex);
                // The values are matched to the members of Seen by position, so both orders have
                // to change together.
                seen.push_back(
                    {req.method, req.path, req.get_header_value("Authorization"),
                     req.get_header_value("Cache-Control"), req.get_header_value("Content-Type"),
                     req.get_header_value("User-Agent"), req.body,
                     req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0"});
            }
            // The part of the path behind /t/, so "/t/missing" gives "missing" and the 404 reply
            // with a full error body.
            const std::string& what = req.matches[1];
            if (what == "ok") res.set_content(R"({"data":{}})", "application/json");
            if (what == "empty") res.status = 204;
            if (what == "missing") {
                res.status = 404;
                res.set_content(
                    R"({"error":"not_found","status":404,"error_code":"API004","error_description":"x"})",
                    "application/json");
            }
            if (what == "bad-gateway") res.status = 502;
            if (what == "not-json") {
                res.status = 500;
                res.set_content("<html>oops</html>", "text/html");
            }
            if (what == "no-error-member") {
                // Valid JSON, but without the member that names the error.
                res.status = 400;
                res.set_content(R"({"status":400})", "application/json");
            }
        };
        // Routes are registered per method, so the same handler is added for each one the tests
        // send.
        server.http().Get("/t/(.*)", capture);
        server.http().Post("/t/(.*)", capture);
        server.http().Put("/t/(.*)", capture);
        server.http().Patch("/t/(.*)", capture);
        server.http().Delete("/t/(.*)", capture);
        // Started last, when all routes are in place.
        server.Start();
    }

    // The test certificate is also given as the CA file, so that the TLS check can accept it and
    // the pins decide the rest.
    NetworkParameters Parameters(std::vector<std::string> pins) const {
        NetworkParameters p;
        p.RestAPIHostName = server.base();
        p.RestAPIPinPublicKeys = std::move(pins);
        p._restAPIClientId = "id";
        p._restAPIClientSecret = "secret";
        p.RestAPICaFile = cert.certFile;
        return p;
    }
    // Read from the certificate made for this test, so it fits whichever key that has.
    std::string Pin() const { return engine::net::CertificatePublicKeyHex(cert.der).value(); }

    // Steps the world until the endpoint calls back. A wait that runs out fails the test here.
    Done Run(const std::shared_ptr<Endpoint>& endpoint) {
        Done done;
        endpoint->Execute([&](WebErrorPtr e) { done = {true, std::move(e)}; });
        EXPECT_TRUE(services.StepUntil([&] { return done.called; }));
        return done;
    }

    // Members are built in this order, and it is needed: the certificate is written into the
    // folder, and the server is built from the certificate.
    engine::testing::TempDir dir;
    vortest::TestCertificate cert;
    vortest::LoopbackServer server;
    std::mutex mutex;
    std::vector<Seen> seen;
    ServicesRoot services;
};

TEST_F(EndpointCoreTest, HeadersBodyAndMediaTypeFollowTheMethod) {
    services.Make(Parameters({Pin()}));
    // An ordered object keeps its members as written, so dump() gives exactly the body expected on
    // the wire: {"a":1,"b":"two"}.
    const nlohmann::ordered_json params{{"a", 1}, {"b", "two"}};
    const std::string json = "application/json; charset=UTF-8";
    const std::string patch = "application/prs.kel-online-features-patch+json";
    struct Case {
        std::string method;
        std::optional<nlohmann::ordered_json> params;
        bool usePutAsPatch;
        std::string body, cacheControl, contentType;
    };
    const Case cases[] = {
        {"GET", params, true, "", "", ""},  // a GET never has a body, even with parameters
        {"POST", params, false, params.dump(), "no-cache", json},
        {"DELETE", params, false, params.dump(), "no-cache", json},
        {"PUT", params, true, params.dump(), "no-cache", patch},
        {"PUT", params, false, params.dump(), "no-cache", json},
        {"PATCH", params, true, params.dump(), "no-cache", json},  // the patch type is for PUT only
        {"POST", std::nullopt, false, "", "no-cache", json},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + (c.usePutAsPatch ? " as patch" : ""));
        const Done done =
            Run(std::make_shared<Probe>(&services.gate(), c.method, "/t/ok", c.params, c.usePutAsPatch));
        EXPECT_FALSE(done.error);
        // Taken only after Run has returned. Held during the request, it would block the handler
        // that has to record it.
        std::lock_guard lock(mutex);
        ASSERT_FALSE(seen.empty());
        const Seen& s = seen.back();
        EXPECT_EQ(s.method, c.method);
        EXPECT_EQ(s.body, c.body);
        EXPECT_EQ(s.cacheControl, c.cacheControl);
        EXPECT_EQ(s.contentType, c.contentType);
        EXPECT_EQ(s.authorization, "bearer tok-public");
        EXPECT_EQ(s.userAgent, Foundation::CoreApplication::GetUserAgent());
        // Comes last because s refers into this list. Emptying it also makes sure that the next
        // case cannot pass on an old entry.
        seen.clear();
    }
}

TEST_F(EndpointCoreTest, EachKindOfReplyGivesItsOutcome) {
    services.Make(Parameters({Pin()}));
    struct Case {
        std::string path;
        std::string error;  ///< "" for success
        int status;
    };
    // The service's own error name comes through when the body has one, as with 404 and
    // "not_found". An empty body, HTML or JSON without that member all give "request_failure", and
    // the HTTP status is kept in each case.
    const Case cases[] = {
        {"/t/ok", "", 200},
        {"/t/empty", "", 204},
        {"/t/missing", "not_found", 404},
        {"/t/bad-gateway", "request_failure", 502},
        {"/t/not-json", "request_failure", 500},
        {"/t/no-error-member", "request_failure", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto probe = std::make_shared<Probe>(&services.gate(), "GET", c.path);
        const Done done = Run(probe);
        EXPECT_EQ(done.error ? done.error->error : "", c.error);
        EXPECT_EQ(probe->Succeeded(), c.error.empty());
        EXPECT_TRUE(probe->IsFinished());
        EXPECT_EQ(probe->GetHTTPResponseStatus(), c.status);
        if (done.error) EXPECT_EQ(done.error->status, c.status);
    }
    // Sent again to look at the details: the error converts to the API's own kind, which carries
    // the error code from the body.
    auto probe = std::make_shared<Probe>(&services.gate(), "GET", "/t/missing");
    const auto api = Run(probe).error->ToChildError<ApiResponseError>();
    ASSERT_TRUE(api);
    EXPECT_EQ(api->error_code, "API004");
    EXPECT_TRUE(services.log().Contains("Json bad format"));
}

TEST_F(EndpointCoreTest, AbortBeforeTheTokenWithdrawsTheWaitAndNothingIsCalled) {
    services.Make(Parameters({Pin()}));
    auto probe = std::make_shared<Probe>(&services.gate(), "GET", "/t/ok");
    Done done;
    probe->Execute([&](WebErrorPtr e) { done = {true, e}; });
    // Makes sure that the abort really comes before the token: it is still being fetched or not
    // there yet.
    EXPECT_TRUE(services.gate().IsRetrievingPublicToken() || !services.gate().HasPublicToken());
    EXPECT_FALSE(probe->IsFinished());
    probe->Abort();
    // Enough steps for a wait that had not been withdrawn to show itself through a callback or a
    // request.
    services.world->Step(60);
    EXPECT_FALSE(done.called);
    EXPECT_FALSE(probe->IsFinished());
    std::lock_guard lock(mutex);
    // Only requests under /t/ are recorded, so a token request already on its way does not count
    // here.
    EXPECT_TRUE(seen.empty());
}

TEST_F(EndpointCoreTest, TheSignUpSendingLogShowsItsFieldsButNoPassword) {
    services.Make(Parameters({Pin()}));
    auto signUp = std::make_shared<UserUserSignUpEndpoint>("Freshling", "pw-never-logged",
                                                           "fresh@example.test", true, &services.gate());
    bool called = false;
    // Any answer will do, since the log is what matters; the callback ignores both of its
    // arguments.
    signUp->Execute([&](auto, WebErrorPtr) { called = true; });
    ASSERT_TRUE(services.StepUntil([&] { return called; }));
    bool found = false;
    for (const auto& e : services.log().entries()) {
        EXPECT_EQ(e.message.find("pw-never-logged"), std::string::npos) << e.message;
        // Searched with its quotes, so it finds the client secret as a JSON string and not the
        // bare word in some other message.
        EXPECT_EQ(e.message.find("\"secret\""), std::string::npos) << e.message;
        // The two checks above cover each log entry, the ones below only the sending entries.
        if (e.message.find("Sending Request") == std::string::npos) continue;
        found = true;
        EXPECT_NE(e.message.find(R"("email":"fresh@example.test")"), std::string::npos) << e.message;
        EXPECT_NE(e.message.find(R"("newsletter":true)"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("password"), std::string::npos) << e.message;
    }
    // Without a sending entry, the checks on its fields would never have run and the test would
    // pass for nothing.
    EXPECT_TRUE(found);
}

TEST_F(EndpointCoreTest, AWrongPinFailsTheTokenRequestAndNothingReachesTheEndpoint) {
    // Two extra characters in front spoil the whole comparison. Cutting the first eleven does not
    // help either: it takes those two and nine more from the key itself.
    services.Make(Parameters({"00" + Pin()}));
    const Done done = Run(std::make_shared<Probe>(&services.gate(), "GET", "/t/ok"));
    ASSERT_TRUE(done.error);
    EXPECT_EQ(done.error->error, "no_response");
    // The endpoint's error still carries the token request's error, which shows where the failure
    // began.
    EXPECT_TRUE(done.error->GetOAuthError());
    std::lock_guard lock(mutex);
    EXPECT_TRUE(seen.empty());
}

TEST(CertificateVerifierTest, PinsMatchWholeOrWithoutTheirFirstElevenCharacters) {
    const std::string key = "3059301306072A8648CE3D0201";
    struct Case {
        std::vector<std::string> pins;
        std::string key;
        bool accepted;
    };
    const Case cases[] = {
        {{key}, key, true},                           // exact
        {{"sha256/ABC:" + key}, key, true},           // the first 11 characters cut
        {{"other", "sha256/ABC:" + key}, key, true},  // any pin of the list
        {{"ABCDEFGHIJ"}, "J", false},                 // 10 characters: compared whole only
        {{"ABCDEFGHIJ"}, "ABCDEFGHIJ", true},
        {{"ABCDEFGHIJK"}, "", false},   // 11 characters cut to nothing
        {{""}, "", false},              // an empty pin never matches an empty key
        {{}, key, false},               // no pins
        {{std::string()}, key, false},  // the initial list with one empty slot
        {{key.substr(1)}, key, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CertificateVerifier::Matches(c.pins, c.key), c.accepted) << c.key;
    CertificateVerifier verifier({key});
    // Three bytes that do not form a certificate: there is no key to compare, so the answer is no,
    // whatever the pins are.
    const std::uint8_t notACertificate[] = {1, 2, 3};
    EXPECT_FALSE(verifier.ValidateCertificate(notACertificate));
    EXPECT_FALSE(verifier.isValid);
}

TEST(InsecureAddressTest, AnAddressThatIsNotHttpsSendsNothing) {
    vortest::RawCaptureServer listener;  // plain http on loopback: it would see any request
    ServicesRoot services;
    NetworkParameters p;
    p.RestAPIHostName = listener.url("");
    p.RestAPIPinPublicKeys = {"PIN"};
    // Set so that a token request, had one gone out, would have had something to give away to the
    // listener.
    p._restAPIClientSecret = "secret-never-sent";
    services.Make(p);
    Answer answer;
    services.gate().GetPublicAccessToken([&](OAuthErrorPtr e) { answer = {true, e}; });
    ASSERT_TRUE(services.StepUntil([&] { return answer.called; }));
    EXPECT_EQ(answer.Code(), "no_response");
    EXPECT_NE(answer.error->error_description.find("https://"), std::string::npos);
    // The error alone does not prove silence, so a few more steps give a late request the chance
    // to reach the listener.
    services.world->Step(10);
    EXPECT_EQ(listener.request(), "");
    EXPECT_TRUE(services.log().Contains("not https://"));
}

}  // namespace
}  // namespace account_test
