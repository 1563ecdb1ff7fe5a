// The connectivity probe against loopback servers: one that answers, one that answers 404, one
// that accepts connections but never answers, and a port where nothing listens.

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Utils/WebChecker.h"

using VelmoraNet::Utils::WebChecker;

namespace {

// Runs WebChecker's request coroutine on a component in a headless world and checks which of its
// two outcomes is reported. The fixture's HTTP server answers on a thread of its own, while the
// coroutine moves on as the test steps the world, so a probe that waits for a reply has to mix
// frame steps with real sleeps. The time-out case moves the world's clock by hand instead. The
// request counter, raised in the route handlers, shows whether a probe got through to the server
// at all.
class Runner : public engine::Behaviour {};

// A listening socket on a free loopback port that never accepts: connections complete in the
// kernel's backlog and then hear nothing.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Value-initialised, so sin_port stays 0 and bind() takes a free port; getsockname() then
        // writes the chosen port back into the same struct.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port = 0;

private:
    int fd_ = -1;
};

// A port that was free a moment ago: nothing listens there, so connecting is refused.
int ClosedPort() {
    SilentServer probe;
    // The number is copied out before probe's destructor closes the socket, so the caller gets a
    // port whose listener has gone.
    return probe.port;  // closed when probe goes
}

class WebCheckerTest : public ::testing::Test {
protected:
    WebCheckerTest() {
        server.Get("/generate", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content("anything", "text/plain");
        });
        server.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = 404;
        });
        server.set_keep_alive_max_count(1);  // closes after each reply: stop() need not wait for idle keep-alives
        // Binding comes before the thread starts, so the port is known to the tests and the thread
        // only has to listen on it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runner = engine::GameObject::Create("Probe")->AddComponent<Runner>();
    }
    // The order matters: stop() makes listen_after_bind() return, and only then can join() finish.
    // The thread must be joined before the members go, since destroying a joinable std::thread
    // ends the process and the server would still be in use. Reachability and the default address
    // are static settings that single tests change, so they are put back here for the next test.
    ~WebCheckerTest() override {
        server.stop();
        thread.join();
        engine::Application::setInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        WebChecker::SetDefaultProbeAddress({});
    }

    std::string Url(int p, const std::string& path) const { return "http://127.0.0.1:" + std::to_string(p) + path; }

    // Starts the probe and steps frames until it reports; frames are short, so the manual clock
    // stays far below the time-out while the loopback server answers in real time.
    std::optional<bool> Probe(const std::string& url) {
        // Shared with both callbacks, because the coroutine may still hold them if the loop below
        // runs out first. The result is then empty, which equals neither true nor false, so a
        // probe that never reports fails either expectation.
        auto outcome = std::make_shared<std::optional<bool>>();
        runner->StartCoroutine(WebChecker::WebRequest([outcome] { *outcome = true; }, [outcome] { *outcome = false; }, url));
        // At 0.0001 s a frame, 4000 steps move the clock by 0.4 s, far from the 5 s time-out, yet
        // they leave the server at least 4 s of real time to answer.
        for (int i = 0; i < 4000 && !*outcome; ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return *outcome;
    }

    engine::testing::HeadlessWorld world{engine::testing::HeadlessOptions{.frameSeconds = 0.0001f}};
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Raised on the server's side and read by the test's thread, hence atomic.
    std::atomic<int> requests{0};
    Runner* runner = nullptr;
};

TEST_F(WebCheckerTest, AnyAnswerIsReachableAndAConnectionFailureIsNot) {
    struct Case {
        const char* what;
        std::string url;
        bool reachable;
    };
    const Case cases[] = {
        {"answers 200", Url(port, "/generate"), true},
        {"answers 404", Url(port, "/missing"), true},
        {"refuses the connection", Url(ClosedPort(), "/generate"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Probe(c.url), c.reachable) << c.what;
    // One request for each of the two answering cases. The refused connection reaches no handler,
    // and a probe sent twice would push the count higher.
    EXPECT_EQ(requests.load(), 2);
}

TEST_F(WebCheckerTest, TheDefaultAddressIsUsedWhenNoneIsGiven) {
    WebChecker::SetDefaultProbeAddress(Url(port, "/generate"));
    EXPECT_EQ(Probe(""), true);
    EXPECT_EQ(requests.load(), 1);
}

TEST_F(WebCheckerTest, OfflineFailsInTheSameStepAndSendsNothing) {
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(WebChecker::IsNetworkReachable());
    std::optional<bool> outcome;
    // No frame is stepped between this call and the check, so the error callback has to run before
    // the coroutine first suspends.
    runner->StartCoroutine(WebChecker::WebRequest([&] { outcome = true; }, [&] { outcome = false; }, Url(port, "/generate")));
    EXPECT_EQ(outcome, false) << "within the call";
    world.Step(5);
    EXPECT_EQ(requests.load(), 0);
}

TEST_F(WebCheckerTest, ASilentServerTimesOutAfterFiveSecondsOfTheClock) {
    SilentServer silent;
    engine::testing::HeadlessWorld& w = world;
    std::optional<bool> outcome;
    runner->StartCoroutine(WebChecker::WebRequest([&] { outcome = true; }, [&] { outcome = false; }, Url(silent.port, "/")));
    // 4.9 s and one frame of 0.0001 s stay short of the limit; the 0.2 s further down brings the
    // total to about 5.1 s, just past it. No real time is spent waiting.
    w.Advance(4.9);
    w.Step();
    EXPECT_FALSE(outcome.has_value()) << "still waiting at 4.9 s";
    w.Advance(0.2);
    w.Step();
    EXPECT_EQ(outcome, false) << "given up at 5 s";
}

TEST_F(WebCheckerTest, TheRoutineFormRunsTheRoutineOfTheOutcome) {
    struct Flags {
        bool success = false, error = false;
    };
    auto flags = std::make_shared<Flags>();
    struct Mark {
        // The pointer is taken by value, so the coroutine frame holds its own share across the
        // await. The await puts the mark off by a frame, so the test passes only if the request's
        // routine also waits for the one it started.
        static engine::Routine Set(std::shared_ptr<Flags> f, bool success) {
            co_await engine::NextFrame{};
            (success ? f->success : f->error) = true;
        }
    };
    // Both routines are created before the outcome is known. The error flag staying false shows
    // that the one not chosen never gets past its await.
    auto handle = runner->StartCoroutine(
        WebChecker::WebRequest(Mark::Set(flags, true), Mark::Set(flags, false), Url(port, "/generate")));
    for (int i = 0; i < 4000 && handle.IsRunning(); ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(flags->success);
    EXPECT_FALSE(flags->error);
}

}  // namespace
