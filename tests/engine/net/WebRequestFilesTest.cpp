// Bodies from files and replies into files, and transfers run to their end on a worker thread.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/net/WebRequest.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/ExternalProgram.h"

namespace net = engine::net;

namespace {

// The server sends a PUT body back unchanged, so a file can make the round trip and be compared,
// and it answers /missing with a 404 that carries an XML body. Perform does the transfers here, so
// the tests step no frames.
class WebRequestFilesTest : public ::testing::Test {
protected:
    WebRequestFilesTest() {
        server.http().Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
        });
        server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<Error><Code>NoSuchKey</Code></Error>", "application/xml");
        });
        server.Start();
    }
    engine::testing::HeadlessWorld world;
    engine::testing::TempDir dir;
    vortest::LoopbackServer server;
};

TEST_F(WebRequestFilesTest, ABodyFileGoesOutAndASuccessfulReplyLandsInTheReplyFile) {
    // That is 3145739 bytes; the odd 11 make sure the last block is a partial one.
    const std::string bytes(3 * 1024 * 1024 + 11, '\x5a');  // larger than libcurl's buffers
    std::ofstream(dir.path() / "up", std::ios::binary) << bytes;
    net::WebRequestPtr request;
    // Off the main thread, as the cloud-storage calls run it.
    std::thread worker([&] {
        // Perform returns only when the transfer is over. The main thread sits in join meanwhile,
        // so the transfer cannot depend on frames being stepped. The 3 MB reply passes a limit of
        // 1024 bytes because it goes to a file.
        request = net::WebRequest::Perform({.url = server.url("/echo"),
                                            .method = net::Method::Put,
                                            .bodyFile = dir.path() / "up",
                                            .replyFile = dir.path() / "down",
                                            .maxBodyBytes = 1024});  // a body held in memory only
    });
    worker.join();
    ASSERT_EQ(request->result(), net::RequestResult::Success) << request->error();
    EXPECT_TRUE(request->text().empty()) << "the reply went to the file, not to memory";
    EXPECT_EQ(vor::test::ReadFile(dir.path() / "down"), bytes);
}

TEST_F(WebRequestFilesTest, AnErrorReplyIsHeldAndFileProblemsAreNamed) {
    auto missing =
        net::WebRequest::Perform({.url = server.url("/missing"), .replyFile = dir.path() / "down"});
    // An error body stays in memory even though a reply file was named, so the error text cannot
    // be taken for the wanted download.
    EXPECT_EQ(missing->result(), net::RequestResult::ProtocolError);
    EXPECT_EQ(missing->text(), "<Error><Code>NoSuchKey</Code></Error>");
    EXPECT_EQ(vor::test::ReadFile(dir.path() / "down"), "");

    // Some cases are wrong in two ways and fix which complaint wins. The third has no method set
    // and so is a GET, and its body file does not exist either, yet the method is what gets named.
    // The fourth reports the clash of body and body file, not the absent file.
    const struct {
        net::WebRequestDef def;
        const char* says;
    } cases[] = {
        {{.url = server.url("/echo"), .method = net::Method::Put, .bodyFile = dir.path() / "none"},
         "cannot read the body file"},
        {{.url = server.url("/missing"), .replyFile = dir.path() / "no-folder" / "down"},
         "cannot write the reply file"},
        {{.url = server.url("/echo"), .bodyFile = dir.path() / "none"}, "a GET request has no body"},
        {{.url = server.url("/echo"),
          .method = net::Method::Put,
          .body = "x",
          .bodyFile = dir.path() / "none"},
         "either a body or a body file"},
    };
    for (const auto& c : cases) {
        auto request = net::WebRequest::Perform(c.def);
        // Problems with local files share the result used for failed connections; only the error
        // text tells them apart.
        EXPECT_EQ(request->result(), net::RequestResult::ConnectionError) << c.says;
        EXPECT_NE(request->error().find(c.says), std::string::npos) << request->error();
    }
}

}  // namespace
