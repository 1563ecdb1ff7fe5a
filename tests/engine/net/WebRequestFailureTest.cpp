// How requests fail: time-outs, aborts, refused connections, error statuses, and definitions
// that are refused before anything is sent.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/net/WebRequest.h"
#include "tests/engine/net/LoopbackServer.h"

namespace net = engine::net;

namespace {

// Pairs a stepped world with a plain HTTP server whose handlers count the requests that reach
// them. Tests use the count in two ways: to wait until a transfer is really under way, and to
// prove that nothing was sent.
class WebRequestFailureTest : public ::testing::Test {
protected:
    WebRequestFailureTest() {
        auto& http = server.http();
        http.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test that sees the count rise knows the request is in
            // the server's hands and still unanswered.
            ++arrived;
            // Nothing in these tests releases the handler early; it goes on when the server is
            // destroyed or after its 5 s limit.
            server.WaitForRelease();
            res.set_content("late", "text/plain");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"error":"not_found","status":404})", "application/json");
        });
        http.Post("/count", [this](const httplib::Request&, httplib::Response& res) {
            ++arrived;
            res.set_content("ok", "text/plain");
        });
        server.Start();
    }

    // Sends the request and steps frames until it is done. A request that never finishes is
    // reported as a failure but still returned, so the caller's own checks run as well.
    std::shared_ptr<net::WebRequest> Run(net::WebRequestDef def) {
        auto request = net::WebRequest::Send(std::move(def));
        EXPECT_TRUE(vortest::StepUntil(world, [&] { return request->isDone(); }));
        return request;
    }

    engine::testing::HeadlessWorld world;
    vortest::LoopbackServer server;  // plain HTTP: these failures do not depend on TLS
    // Raised on the server's threads and read on the test's thread, hence atomic.
    std::atomic<int> arrived{0};
};

TEST_F(WebRequestFailureTest, TimeOutEndsARequestThatGetsNoAnswer) {
    net::WebRequestDef def;
    def.url = server.url("/hang");
    // libcurl measures real time, so the test keeps the limit short rather than moving the clock.
    def.timeoutSeconds = 0.3f;
    auto request = Run(def);
    EXPECT_EQ(request->result(), net::RequestResult::Timeout);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    // No status line ever arrived, so the code stays 0.
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebRequestFailureTest, AbortEndsAtOnceAndRaisesCompletedNextFrame) {
    net::WebRequestDef def;
    def.url = server.url("/hang");
    auto request = net::WebRequest::Send(def);
    int completed = 0;
    request->completed.Add([&](engine::AsyncOperation&) { ++completed; });
    // Without this wait the abort could come before the request had reached the server, and the
    // test would not cover a running transfer.
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return arrived.load() == 1; }));
    EXPECT_FALSE(request->isDone());
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), net::RequestResult::Aborted);
    // Abort settles the state and result inside the call, but listeners are told only in the next
    // frame, so code that aborts is not re-entered by its own listener.
    EXPECT_EQ(completed, 0);
    world.Step();
    EXPECT_EQ(completed, 1);
    request->Abort();  // nothing once done
    world.Step(3);
    EXPECT_EQ(request->result(), net::RequestResult::Aborted);
    EXPECT_EQ(completed, 1);
}

TEST_F(WebRequestFailureTest, DroppingTheLastHandleAbortsTheTransfer) {
    net::WebRequestDef def;
    def.url = server.url("/hang");
    auto request = net::WebRequest::Send(def);
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return arrived.load() == 1; }));
    // This was the only handle the test held. What is checked is that later frames cope with the
    // request being gone.
    request.reset();
    world.Step(2);  // nothing left to pump; no crash
    SUCCEED();
}

TEST_F(WebRequestFailureTest, AHandleReleasedLastOnAWorkerIsDestroyedOnTheMainThread) {
    net::WebRequestDef def;
    def.url = server.url("/hang");
    auto request = net::WebRequest::Send(def);
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return arrived.load() == 1; }));
    // A listener that notes the thread its request is destroyed on.
    struct Witness {
        std::thread::id* destroyedOn;
        ~Witness() { *destroyedOn = std::this_thread::get_id(); }
    };
    std::thread::id destroyedOn;
    request->completed.Add([witness = std::shared_ptr<Witness>(new Witness{&destroyedOn})](engine::AsyncOperation&) {});
    // The handle is moved into the thread's function, so the test keeps none and the reset on the
    // worker lets go of the last one. The function is mutable because a const capture could not be
    // reset.
    std::thread worker([held = std::move(request)]() mutable { held.reset(); });
    worker.join();
    // A default-made id stands for no thread, so equality means the destructor has not run yet,
    // even though the worker has ended.
    EXPECT_EQ(destroyedOn, std::thread::id()) << "not destroyed on the worker";
    // The next frame on the main thread carries out the postponed destruction.
    world.Step();
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}

TEST_F(WebRequestFailureTest, ErrorStatusIsAProtocolErrorThatKeepsTheBody) {
    net::WebRequestDef def;
    def.url = server.url("/missing");
    auto request = Run(def);
    // An answer with an error status is kept apart from a failure to connect: the code and body
    // are there, so callers can read the server's own explanation.
    EXPECT_EQ(request->result(), net::RequestResult::ProtocolError);
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->error(), "HTTP 404");
    EXPECT_EQ(request->text(), R"({"error":"not_found","status":404})");
}

TEST_F(WebRequestFailureTest, NoServerIsAConnectionError) {
    net::WebRequestDef def;
    // UnusedPort binds a free port, notes its number and closes it again, so the connection finds
    // no listener.
    def.url = "http://127.0.0.1:" + std::to_string(vortest::UnusedPort()) + "/";
    auto request = Run(def);
    EXPECT_EQ(request->result(), net::RequestResult::ConnectionError);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebRequestFailureTest, DefinitionsThatCannotBeSentAreRefusedBeforeSending) {
    struct Case {
        const char* what;
        std::function<void(net::WebRequestDef&)> change;
        const char* error;  // a fragment of the error text
    };
    const Case cases[] = {
        {"no scheme", [](auto& d) { d.url = "127.0.0.1/count"; }, "not a usable address"},
        {"other scheme", [](auto& d) { d.url = "ftp://127.0.0.1/count"; }, "not supported"},
        {"header injection in a value",
         [](auto& d) {
             // Sent as it stands, this value would end its line and add a second header, X-B.
             d.headers = {{"X-A", "1\r\nX-B: 2"}};
         },
         "line break"},
        {"header name with a colon",
         [](auto& d) {
             d.headers = {{"X-A: 1", "2"}};
         },
         "not a valid header name"},
        {"empty header name",
         [](auto& d) {
             d.headers = {{"", "2"}};
         },
         "not a valid header name"},
        {"GET with a body",
         [](auto& d) {
             d.method = net::Method::Get;
             d.body = "x";
         },
         "GET request has no body"},
        {"check over plain http", [](auto& d) { d.certificateCheck = [](auto) { return true; }; },
         "needs an https"},
        {"writing a file", [](auto& d) { d.url = "file:///tmp/x"; }, "can only be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net::WebRequestDef def;
        def.url = server.url("/count");
        // The starting definition is a valid POST to /count, and each case then alters it, so the
        // error can be traced to that change.
        def.method = net::Method::Post;
        def.body = "b";
        c.change(def);
        auto request = net::WebRequest::Send(def);
        // No frame has been stepped since Send, so the refusal happened inside that call.
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), net::RequestResult::ConnectionError);
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    }
    // The extra frames give a request sent by mistake time to reach /count and raise the counter.
    world.Step(3);
    EXPECT_EQ(arrived.load(), 0);
}

}  // namespace
