// Requests against a loopback HTTPS server: each method, headers, bodies, form posts, awaiting.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/LoopbackServer.h"

namespace net = engine::net;
using nlohmann::json;

namespace {

// Runs requests over HTTPS against a server whose certificate is made for each test. Most tests
// build a definition with Def, step it to its end with Run and read the server's view of the
// request back with Echo.
class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest()
        : cert(vortest::MakeCertificate(dir.path(), "server", "DNS:localhost,IP:127.0.0.1")), server(cert) {
        // Echoes what arrived, so each test checks the request as the server saw it.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            json headers = json::object();
            // A header that arrives more than once leaves only its last value here, since the name
            // is the key.
            for (const auto& [name, value] : req.headers) headers[name] = value;
            json form = json::object();
            // The server's own parsing of a form body fills these parameters, which gives the
            // tests a decoder independent of WebForm.
            for (const auto& [name, value] : req.params) form[name] = value;
            res.set_content(
                json{{"method", req.method}, {"body", req.body}, {"headers", headers}, {"form", form}}.dump(),
                "application/json");
        };
        auto& http = server.http();
        http.Get("/echo", echo);
        http.Post("/echo", echo);
        http.Put("/echo", echo);
        http.Patch("/echo", echo);
        http.Delete("/echo", echo);
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Sent with a Content-Length of 262144, so the client can know the size before the
            // body comes.
            res.set_content(std::string(256 * 1024, 'x'), "application/octet-stream");
        });
        // The same body without a stated length.
        http.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Called again and again with the number of bytes sent so far: 16 pieces of 16 KiB
            // bring the offset to 262144, and the next call ends the body.
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 256 * 1024) {
                    sink.done();
                    return true;
                }
                const std::string chunk(16 * 1024, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        http.Get("/redirect",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        // The same server under another name: to the client, another host.
        http.Get("/redirect-away", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("https://localhost:" + std::to_string(server.port()) + "/echo");
        });
        server.Start();
    }

    net::WebRequestDef Def(const std::string& path, net::Method method = net::Method::Get) {
        net::WebRequestDef def;
        def.url = server.url(path);
        def.method = method;
        def.caFile = cert.certFile;  // normal chain verification, trusting our test certificate
        return def;
    }

    std::shared_ptr<net::WebRequest> Run(net::WebRequestDef def) {
        auto request = net::WebRequest::Send(std::move(def));
        EXPECT_TRUE(vortest::StepUntil(world, [&] { return request->isDone(); }));
        return request;
    }

    // Parsing throws when the text is not JSON, so the tests check for success first.
    static json Echo(const net::WebRequest& request) { return json::parse(request.text()); }

    engine::testing::HeadlessWorld world;
    // Members are built in this order, and it matters: the certificate is written into the folder,
    // and the server then loads the certificate's files.
    engine::testing::TempDir dir;
    vortest::TestCertificate cert;
    vortest::LoopbackServer server;
};

TEST_F(WebRequestTest, EachMethodArrivesWithItsBody) {
    struct Case {
        net::Method method;
        std::string body;
    };
    const Case cases[] = {{net::Method::Get, ""},
                          {net::Method::Post, R"({"a":1})"},
                          {net::Method::Put, "put body"},
                          {net::Method::Patch, "patch body"},
                          {net::Method::Delete, R"({"id":"x"})"},
                          {net::Method::Delete, ""},
                          {net::Method::Post, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(net::MethodName(c.method)) + " '" + c.body + "'");
        auto def = Def("/echo", c.method);
        // With an empty body SetBody is not called at all, so these cases show what goes out when
        // the caller gives neither a body nor a content type.
        if (!c.body.empty()) def.SetBody(c.body, "application/json; charset=UTF-8");
        auto request = Run(std::move(def));
        ASSERT_EQ(request->result(), net::RequestResult::Success) << request->error();
        EXPECT_EQ(request->responseCode(), 200);
        EXPECT_TRUE(request->error().empty());
        json seen = Echo(*request);
        EXPECT_EQ(seen["method"], net::MethodName(c.method));
        EXPECT_EQ(seen["body"], c.body);
        if (!c.body.empty()) EXPECT_EQ(seen["headers"]["Content-Type"], "application/json; charset=UTF-8");
        if (c.method == net::Method::Get) EXPECT_FALSE(seen["headers"].contains("Content-Type"));
        // Asked for in capitals on purpose: header names are matched without regard to case.
        EXPECT_EQ(request->GetResponseHeader("CONTENT-TYPE"), "application/json");
    }
}

TEST_F(WebRequestTest, CustomHeadersIncludingEmptyValuesAreSent) {
    // Raw bytes: parsing servers drop a header with an empty value, so they cannot show it.
    vortest::RawCaptureServer raw;
    net::WebRequestDef def;
    def.url = raw.url("/upload");
    def.method = net::Method::Put;
    def.headers = {{"Authorization", "bearer abc"},
                   {"User-Agent", "vor/1.0 (Linux)"},
                   {"Cache-Control", "no-cache"},
                   {"x-amz-meta-title", ""}};
    def.SetBody("data", "application/octet-stream");
    auto request = Run(std::move(def));
    ASSERT_EQ(request->result(), net::RequestResult::Success) << request->error();
    // The server stores the bytes before it replies, so after a successful result they are
    // complete.
    const std::string sent = raw.request();
    EXPECT_TRUE(sent.starts_with("PUT /upload HTTP/1.1\r\n")) << sent;
    for (const char* line : {"\r\nAuthorization: bearer abc\r\n", "\r\nUser-Agent: vor/1.0 (Linux)\r\n",
                             "\r\nCache-Control: no-cache\r\n", "\r\nx-amz-meta-title:\r\n",
                             "\r\nContent-Type: application/octet-stream\r\n", "\r\nContent-Length: 4\r\n"})
        EXPECT_NE(sent.find(line), std::string::npos) << line << " in\n" << sent;
    // The blank line that ends the headers is followed by exactly the 4 bytes that Content-Length
    // announced.
    EXPECT_TRUE(sent.ends_with("\r\n\r\ndata")) << sent;
    // libcurl can ask for a go-ahead with "Expect: 100-continue" before sending a body. The raw
    // server never gives one, and waiting for it would delay the upload.
    EXPECT_EQ(sent.find("Expect:"), std::string::npos);
}

TEST_F(WebRequestTest, FormPostIsEscapedAndReadsBackWhole) {
    net::WebForm form;
    form.AddField("grant_type", "password");
    // Holds the characters that would break a form if left alone: "&" and "=" would split the
    // field, and a bare "+" would be read back as a space.
    form.AddField("username", "a b&c=d+e@example.com");
    form.AddField("password", "p%ss/wörd?");
    form.AddField("empty", "");
    auto def = Def("/echo", net::Method::Post);
    def.SetForm(form);
    auto request = Run(std::move(def));
    ASSERT_EQ(request->result(), net::RequestResult::Success) << request->error();
    json seen = Echo(*request);
    EXPECT_EQ(seen["headers"]["Content-Type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(
        seen["body"],
        "grant_type=password&username=a+b%26c%3Dd%2Be%40example.com&password=p%25ss%2Fw%C3%B6rd%3F&empty=");
    // Checks the other direction: what the server decodes must equal what was put in, including
    // the two-byte "ö" in the password.
    EXPECT_EQ(seen["form"]["username"], "a b&c=d+e@example.com");
    EXPECT_EQ(seen["form"]["password"], "p%ss/wörd?");
    EXPECT_EQ(seen["form"]["empty"], "");
}

TEST_F(WebRequestTest, BodyBytesProgressAndRedirects) {
    auto big = Run(Def("/big"));
    ASSERT_EQ(big->result(), net::RequestResult::Success) << big->error();
    EXPECT_EQ(big->bytes().size(), 256u * 1024u);
    EXPECT_EQ(big->downloadedBytes(), 256u * 1024u);
    // Progress must end at exactly 1 and not just near it, as callers may compare against it.
    EXPECT_EQ(big->downloadProgress(), 1.0f);
    EXPECT_EQ(big->progress(), 1.0f);

    auto redirected = Run(Def("/redirect"));
    ASSERT_EQ(redirected->result(), net::RequestResult::Success) << redirected->error();
    // Redirects are followed by default, so the reply is the one from /echo and not the 302.
    EXPECT_EQ(Echo(*redirected)["method"], "GET");

    auto def = Def("/redirect");
    // With a limit of 0 the redirect itself is the reply: a 302 counts as a success, and the
    // caller can read where it points.
    def.redirectLimit = 0;
    auto kept = Run(std::move(def));
    EXPECT_EQ(kept->result(), net::RequestResult::Success);
    EXPECT_EQ(kept->responseCode(), 302);
    EXPECT_EQ(kept->GetResponseHeader("location"), "/echo");
}

TEST_F(WebRequestTest, ABodyPastItsLimitFailsWhileArriving) {
    // Both bodies are 262144 bytes against a limit of 1000. The first states its length up front;
    // the second does not, so its excess shows only as the bytes come in. The outcome and the
    // error text must be the same.
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        auto def = Def(path);
        def.maxBodyBytes = 1000;
        auto request = Run(std::move(def));
        EXPECT_EQ(request->result(), net::RequestResult::ConnectionError);
        EXPECT_EQ(request->error(), "the reply body exceeds the limit of 1000 bytes");
        // The part that had already arrived is not handed out, so a cut-off body cannot pass for a
        // whole one.
        EXPECT_TRUE(request->bytes().empty());
    }
    auto within = Def("/big");
    // Exactly the size of the body: the limit is inclusive.
    within.maxBodyBytes = 256 * 1024;
    auto request = Run(std::move(within));
    ASSERT_EQ(request->result(), net::RequestResult::Success) << request->error();
    EXPECT_EQ(request->TakeBytes().size(), 256u * 1024u);
    EXPECT_TRUE(request->bytes().empty()) << "the body was moved out";
}

TEST_F(WebRequestTest, CustomHeadersNeverFollowARedirectToAnotherHost) {
    for (const auto& [path, kept] : {std::pair{"/redirect", true}, std::pair{"/redirect-away", false}}) {
        SCOPED_TRACE(path);
        auto def = Def(path);
        // X-Api-Key is there because it is no standard credential header: the rule has to cover
        // custom headers in general and not just Authorization.
        def.headers = {{"Authorization", "bearer secret"}, {"X-Api-Key", "key"}};
        auto request = Run(std::move(def));
        ASSERT_EQ(request->result(), net::RequestResult::Success) << request->error();
        const json headers = Echo(*request)["headers"];
        EXPECT_EQ(headers.contains("Authorization"), kept) << headers.dump();
        EXPECT_EQ(headers.contains("X-Api-Key"), kept) << headers.dump();
    }
}

// Adds nothing of its own; a behaviour is needed to start the routine on.
class Host : public engine::Behaviour {};

// Both parameters are shared pointers taken by value, so the routine's frame keeps the request and
// the output alive while it is suspended. References could outlive what they refer to.
engine::Routine AwaitRequest(std::shared_ptr<net::WebRequest> request, std::shared_ptr<std::string> out) {
    co_await request;
    *out = std::string(net::ResultName(request->result())) + ":" +
           json::parse(request->text())["method"].get<std::string>();
}

TEST_F(WebRequestTest, RoutinesAwaitARequest) {
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    auto out = std::make_shared<std::string>();
    auto request = net::WebRequest::Send(Def("/echo", net::Method::Patch));
    host->StartCoroutine(AwaitRequest(request, out));
    // Starting the routine ran it no further than the await, since the request had not finished.
    EXPECT_TRUE(out->empty());
    // Waits for the routine's output and not for the request, because the output is what proves
    // that the routine was resumed.
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return !out->empty(); }));
    EXPECT_EQ(*out, "Success:PATCH");
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
    // The file's name has a real space while the address below writes it as %20, so the read works
    // only if the path is unescaped.
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "folder" / "a b.txt", "local bytes"));
    net::WebRequestDef def;
    def.url = "file://" + (dir.path() / "folder" / "a%20b.txt").string();
    auto request = Run(def);
    ASSERT_EQ(request->result(), net::RequestResult::Success) << request->error();
    EXPECT_EQ(request->text(), "local bytes");

    // Run took a copy of the definition, so it can be changed and used again. A file that does not
    // exist fails like an unreachable server, with a text that says why.
    def.url = "file://" + (dir.path() / "folder" / "missing.txt").string();
    auto missing = Run(def);
    EXPECT_EQ(missing->result(), net::RequestResult::ConnectionError);
    EXPECT_FALSE(missing->error().empty());
}

}  // namespace
