// `vor` itself through its whole start-up chain, offscreen, on the sample bundles built beside
// it: from the default file:// server; from a loopback http:// server, then offline from what the
// first start cached; and offline with nothing cached, where the need-internet notice stops it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunVor.h"
#include "engine/core/Files.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/framework/AssetBundleManager/BundleServer.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

/// The folder holding "AssetBundles" that the build links beside vor.
const fs::path kSampleServer = fs::path(VOR_BINARY).parent_path() / "bundles";
// The count has to outlast the title's loading as well as the language bundles, which are still
// being cached in the background when the chain moves on. The cache check after a run relies on
// that.
const char* kFrames = "1000";
/// What an English start caches: every bundle but the French logo and narration.
const std::vector<std::string> kBundles = {"audio/general/en",        "audio/gho/en",       "localization/greyhallow",
                                           "localization/languages",  "localization/main",  "scenarios",
                                           "textures/logoquv20/en"};

/// The chain's lines, in the order a start writes them.
const std::vector<std::string> kSteps = {
    "Start-up: connecting to the bundle server for version 0.1.0",
    "Start-up: manifest of version 0.1.0 with 9 bundles",
    "Start-up: caching the text bundles",
    "Texts merged: Localization_en",
    "Start-up: caching the scenario bundles",
    "Start-up: content database handed over",
    "Start-up: language support read for 1 scenario of 1",
    "Start-up: save data upgraded",
    "Start-up: logo cached; caching 3 bundles of the language \"en\" in the background",
    "Start-up: interface language English",
    "Start-up: loading \"TitleScreen\"",
    "Start-up: \"TitleScreen\" loaded",
};

/// Whether the bundle cache under `data` holds a copy of every bundle of kBundles.
::testing::AssertionResult CachesEverything(const fs::path& data) {
    // The name is taken by value because it is rewritten into its folder name: "audio/general/en"
    // becomes "audio@general@en".
    for (std::string name : kBundles) {
        for (char& c : name)
            if (c == '/') c = '@';
        const fs::path dir = data / "AssetBundleCache" / name;
        std::error_code ec;
        // The error code overloads turn a missing folder into a plain "not cached" result where
        // the others could throw. An empty folder counts as missing too; what a filled one holds
        // is not compared.
        if (!fs::is_directory(dir, ec) || fs::is_empty(dir, ec)) return ::testing::AssertionFailure() << "not cached: " << name;
    }
    return ::testing::AssertionSuccess();
}

// Returns the path in the form that --settings takes. The stream is a temporary, so the file is
// flushed and closed before vor is started. The address goes in unescaped and must hold no quotes
// or backslashes.
std::string WriteSettings(const fs::path& dir, const std::string& server) {
    const fs::path file = dir / "settings.json";
    std::ofstream(file) << "{\"bundleServer\": \"" << server << "\"}";
    return file.string();
}

// No settings are named on the command line, so this run also proves that the file beside the
// binary is found and that its server address leads to the sample bundles.
TEST(StartUpEndToEnd, FromAnEmptyDataFolderTheDefaultServerLeadsToTheTitle) {
    engine::testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    auto run = RunVor({"--frames", kFrames, "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Settings from " + (fs::path(VOR_BINARY).parent_path() / "settings.json").string()),
              std::string::npos)
        << "the build's settings are read without --settings";
    EXPECT_TRUE(InOrder(run.output, kSteps));
    EXPECT_TRUE(CachesEverything(data));
    // This is the local copy of the manifest, the file that lets a later start work without its
    // server.
    EXPECT_TRUE(fs::exists(data / "Linux.bytes"));
    // The bundle manager logs its failed downloads under this tag, so a good start must not show
    // it.
    EXPECT_EQ(run.output.find("[AssetBundleManager]"), std::string::npos) << run.output;
    // The log file must tell the same story as the console. A log that cannot be read becomes
    // empty text, which fails the check for the steps.
    EXPECT_TRUE(InOrder(engine::files::ReadText(data / "vor.log").value_or(""), kSteps));
}

TEST(StartUpEndToEnd, TheSampleDatabaseIsHandedOverWithoutAContentError) {
    engine::testing::TempDir dir;
    auto run = RunVor({"--frames", "200", "--data-dir", (dir.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // This line has to be found first: without it, the checks for absent errors would also pass on
    // a run that never got as far as the database.
    EXPECT_NE(run.output.find("Start-up: content database handed over"), std::string::npos) << run.output;
    // Content faults are errors naming their file; the core box is owned from the first frame on.
    EXPECT_EQ(run.output.find("Database/VorDatabase.json"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("core box"), std::string::npos) << run.output;
    EXPECT_TRUE(UnexpectedErrors(run.output).empty()) << run.output;
}

TEST(StartUpEndToEnd, AFirstStartOverHttpCachesEverythingAndTheNextOneNeedsNoServer) {
    engine::testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    // Declared outside the block because the second start must use the same settings, and so the
    // same address, after the server has gone.
    std::string settings;
    {
        // The server lives only in this block; leaving it ends the server before the second start.
        vortest::BundleServer server(kSampleServer);
        settings = WriteSettings(dir.path(), server.base());
        auto first = RunVor({"--frames", kFrames, "--data-dir", data.string(), "--settings", settings});
        ASSERT_EQ(first.exitCode, 0) << first.output;
        EXPECT_TRUE(InOrder(first.output, kSteps));
        EXPECT_TRUE(CachesEverything(data));
        // The fallbacks differ on purpose, so that two failed reads cannot compare as equal. The
        // copy must match the served manifest byte for byte.
        EXPECT_EQ(engine::files::ReadText(data / "Linux.bytes").value_or("1"),
                  engine::files::ReadText(kSampleServer / "AssetBundles/0.1.0/Linux/Linux").value_or("2"));
        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        // The manifest is asked for before any bundle, with a query that keeps caches on the way
        // from answering with an old one.
        EXPECT_NE(requests.front().find("/AssetBundles/0.1.0/Linux/Linux?nocache="), std::string::npos);
        // Seven bundles and one manifest make eight requests. A retry or a second download of a
        // bundle would raise the count.
        EXPECT_EQ(requests.size(), kBundles.size() + 1) << "each bundle fetched once";
    }
    // The server is gone: the manifest copy and the cache carry the second start.
    auto second = RunVor({"--frames", kFrames, "--data-dir", data.string(), "--settings", settings});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Settings from " + settings), std::string::npos) << "--settings takes their place";
    // The failed download is expected here. It shows that the second start did try the server and
    // went on from its own copy, and did not skip the request.
    EXPECT_NE(second.output.find("[AssetBundleManager] Failed downloading bundle Linux from http://127.0.0.1:"),
              std::string::npos)
        << second.output;
    EXPECT_TRUE(InOrder(second.output, kSteps));
}

TEST(StartUpEndToEnd, WithNothingCachedAndNoNetworkTheNoticeShowsAndTheTitleNeverLoads) {
    engine::testing::TempDir dir;
    // Nothing listens on the port, so a request that was made in spite of --offline could not
    // succeed and hide a fault.
    const std::string settings =
        WriteSettings(dir.path(), "http://127.0.0.1:" + std::to_string(vortest::UnusedPort()) + "/AssetBundles/");
    auto run = RunVor({"--frames", "300", "--offline", "--data-dir", (dir.path() / "data").string(), "--settings", settings});
    // Stopping the start-up is not a failure of the program: it keeps running behind the notice
    // until its frames are used up, and exits with 0.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"Start-up: connecting to the bundle server for version 0.1.0",
                                     "Start-up: no manifest could be loaded",
                                     "Start-up: no content cached and no network; the need-internet notice is shown and "
                                     "start-up stops"}));
    // The text bundles are the first step after the manifest, so the chain stopped right there.
    // The title's name must not appear at all, not even as a scene being loaded.
    EXPECT_EQ(run.output.find("Start-up: caching the text bundles"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("TitleScreen"), std::string::npos) << run.output;
}

TEST(StartUpEndToEnd, ASceneOpenedByItselfRunsItsDebugSessionAndStartsTheGame) {
    engine::testing::TempDir dir;
    // The scene file comes straight from the content folder. On the fixed step, 240 frames of 0.02
    // make 4.8 seconds of game time, however fast the machine is.
    auto run = RunVor({"--scene", VOR_TEST_DATA "/../../content/scenarios/Greyhallow_v1.scene.json", "--step", "0.02", "--frames",
                       "240", "--data-dir", (dir.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The party comes from the scene's own debug session, so the game starts without the title or
    // its wizard. The third line confirms that no other scene is loaded on the way.
    const std::vector<std::string> steps = {"Opened the scene \"Greyhallow_v1\" by itself",
                                            "Debug session of the scene \"Greyhallow_v1\" with 2 investigators",
                                            "Start-up: started from the scene \"Greyhallow_v1\"; no scene is loaded",
                                            "Game started: a new game"};
    EXPECT_TRUE(InOrder(run.output, steps)) << run.output;
    EXPECT_TRUE(UnexpectedErrors(run.output).empty()) << run.output;
}

}  // namespace
}  // namespace vor::test
