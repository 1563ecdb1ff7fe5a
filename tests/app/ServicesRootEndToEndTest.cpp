// `vor` starts with the services root in its start-up scene and reaches the title, with the
// account settings or without them (then the account is simply offline), its community hub launched.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunVor.h"
#include "app/Services.h"
#include "engine/testing/HeadlessWorld.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

TEST(ServicesRootEndToEnd, TheTitleIsReachedWithTheServicesRootWithOrWithoutAccountSettings) {
    engine::testing::TempDir dir;
    const fs::path settings = dir.path() / "settings.json";
    // A made-up account service nobody answers: nothing is asked of it on the way to the title.
    std::ofstream(settings) << R"({"accountHost": "127.0.0.1:9", "accountPins": ["00AA"],
        "accountClientId": "made-up-id", "accountClientSecret": "made-up-secret-3c1d",
        "baseOnlineFeature": "vor-online"})";
    for (const bool withSettings : {false, true}) {
        SCOPED_TRACE(withSettings ? "with settings" : "without settings");
        // Frames in real time: enough for the start-up's downloads on a loaded machine.
        std::vector<std::string> args{"--frames", "300", "--data-dir", (dir.path() / "data").string()};
        if (withSettings) args.insert(args.end(), {"--settings", settings.string()});
        const auto run = RunVor(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto title = run.output.find("Start-up: \"TitleScreen\" loaded");
        EXPECT_NE(title, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("NetworkParameters must be set"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("made-up-secret-3c1d"), std::string::npos) << run.output;
#ifndef NDEBUG  // the services' debug lines are written by debug builds only
        // The root was made before the title.
        const auto root = run.output.find("[CoreApplication] Initialization");
        ASSERT_NE(root, std::string::npos) << run.output;
        EXPECT_LT(root, title) << run.output;
        // The community hub is launched with the root, its five status kinds registered.
        EXPECT_NE(run.output.find("[CommunityHubLauncher] Launch Community Hub"), std::string::npos) << run.output;
        std::size_t kinds = 0;
        for (auto at = run.output.find("] Register Online Status: "); at != std::string::npos;
             at = run.output.find("] Register Online Status: ", at + 1))
            ++kinds;
        EXPECT_EQ(kinds, 5u) << run.output;
#endif
    }
}

TEST(ServicesSettings, TheAccountParametersComeFromTheSettingsAndArePresentAndEmptyWithout) {
    const auto empty = app::AccountParameters(app::Settings());
    EXPECT_EQ(empty.RestAPIHostName, "");
    EXPECT_EQ(empty.RestAPIPinPublicKeys, std::vector<std::string>{""});
    EXPECT_EQ(empty._restAPIClientSecret, "");
    const auto parsed = app::Settings::Parse(
        R"({"accountHost": "h.test", "accountPins": ["A", 3, "B"], "accountClientId": "i",
            "accountClientSecret": "s", "accountCaFile": "/ca.pem"})",
        "test");
    ASSERT_TRUE(parsed);
    const auto p = app::AccountParameters(parsed.value());
    EXPECT_EQ(p.RestAPIHostName, "h.test");
    EXPECT_EQ(p.RestAPIPinPublicKeys, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(p._restAPIClientId, "i");
    EXPECT_EQ(p._restAPIClientSecret, "s");
    EXPECT_EQ(p.RestAPICaFile, fs::path("/ca.pem"));
}

}  // namespace
}  // namespace vor::test
