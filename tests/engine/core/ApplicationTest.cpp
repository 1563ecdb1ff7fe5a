// The platform facts that come through the application: addresses opened, the clipboard, and
// reachability, each through a source a test can set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

namespace {

// The fake desktop accepts whatever it is given and returns true, so a false from OpenURL can only
// come from the address being refused before the handler is called.
TEST(ApplicationTest, OpenUrlHandsWellFormedWebAddressesToTheDesktop) {
    engine::testing::HeadlessWorld world;
    std::vector<std::string> opened;
    Application::InstallDesktop({.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    }});
    // The accepted rows show that the scheme is matched whatever its case and that query, escape
    // and fragment characters pass. The refused rows cover other schemes, an empty host, and raw
    // spaces or control characters anywhere in the address.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/search?q=a&b=c;d", true},
        {"HTTP://example.org", true},
        {"https://example.org/a%20b#part", true},
        {"ftp://example.org/file", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/\nnext", false},
        {"https://example.org/a b", false},
        {"https://example.org/\x7f", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each row, so the size below is exactly 1 or 0 for this address alone.
        opened.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    // A desktop without handlers replaces the one whose lambda refers to the local vector, and
    // OpenURL then has nothing to call.
    Application::InstallDesktop({});
    EXPECT_FALSE(Application::OpenURL("https://example.org")) << "no desktop, nothing opened";
}

TEST(ApplicationTest, TheClipboardIsTheDesktopsOnceOneIsInstalled) {
    engine::testing::HeadlessWorld world;
    Application::setClipboard("own");
    EXPECT_EQ(Application::clipboard(), "own");
    std::string desktop = "theirs";
    Application::InstallDesktop({.getClipboard = [&] { return desktop; },
                                 .setClipboard = [&](const std::string& text) { desktop = text; }});
    // The text set before the install is no longer seen: reads now go to the desktop's getter.
    EXPECT_EQ(Application::clipboard(), "theirs");
    Application::setClipboard("copied");
    EXPECT_EQ(desktop, "copied");
}

TEST(ApplicationTest, ReachabilityComesFromItsSource) {
    engine::testing::HeadlessWorld world;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ViaLocalAreaNetwork) << "the headless answer";
    NetworkReachability answer = NetworkReachability::ViaCarrierDataNetwork;
    // The source is asked again on each read, so changing the captured variable changes the answer
    // without installing anything.
    Application::setReachabilitySource([&] { return answer; });
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ViaCarrierDataNetwork);
    answer = NetworkReachability::NotReachable;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    // A fixed value outranks the source: the source says local network next, yet the answer stays
    // NotReachable.
    Application::setInternetReachability(NetworkReachability::NotReachable);  // --offline
    answer = NetworkReachability::ViaLocalAreaNetwork;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
