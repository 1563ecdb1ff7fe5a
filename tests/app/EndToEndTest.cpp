// `vor` itself: the test scene drawn offscreen matches its golden image; the command line and
// the settings file fail clearly; a termination request quits cleanly.

#include <gtest/gtest.h>

#include <cstdlib>

#include "RunVor.h"
#include "engine/render/Image.h"
#include "engine/testing/HeadlessWorld.h"

namespace vor::test {
namespace {

// Built by joining string literals, so the test data macro has to expand to a literal.
const std::string kResources = VOR_TEST_DATA "/resources";

/// Pixels whose channels differ by more than `tolerance` from the golden image.
int CountDifferent(const engine::Image& a, const engine::Image& b, int tolerance) {
    int n = 0;
    // Steps over four bytes a pixel and indexes both images by the first one's size, so the caller
    // must have checked that the dimensions agree.
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            // The limit itself still passes: with a tolerance of 8, channels 100 and 108 count as
            // equal, 100 and 109 do not.
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance) {
                ++n;
                // Leaves the channel loop, so a pixel that differs in several channels counts
                // once.
                break;
            }
        }
    }
    return n;
}

TEST(EndToEnd, TheTestSceneMatchesItsGoldenImage) {
    engine::testing::TempDir dir;
    const std::string shot = (dir.path() / "out.png").string();
    // The window size is given outright because the golden image has fixed dimensions, and a fresh
    // data folder keeps settings of earlier runs out of the picture.
    auto run = RunVor({"--frames", "30", "--screenshot", shot, "--resources", kResources, "--window", "640x360",
                       "--data-dir", (dir.path() / "data").string()});
    // An assertion that ends the test, since after a failed run there may be no screenshot to
    // load.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto actual = engine::LoadImageFile(shot);
    ASSERT_TRUE(actual) << actual.error().message;
    auto golden = engine::LoadImageFile(VOR_TEST_DATA "/golden/start-scene.png");
    ASSERT_TRUE(golden) << golden.error().message;
    // Guards CountDifferent, which would read past the end of a smaller golden image.
    ASSERT_EQ(actual->width, golden->width);
    ASSERT_EQ(actual->height, golden->height);
    // The tolerance applies to channel values, not to the number of pixels: a single pixel beyond
    // it fails the test.
    const int different = CountDifferent(*actual, *golden, 8);
    if (different > 0) {
        // Kept for a look: the run's picture beside the golden one.
        const auto kept = std::filesystem::temp_directory_path() / "vor-start-scene-actual.png";
        // Overwriting lets a repeated failure replace the picture an earlier one left under the
        // same fixed name.
        std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
        FAIL() << different << " pixels differ by more than 8 from the golden image; this run's image: " << kept;
    }
    // The golden image is tied to the software renderer; another one may round edges and blends
    // differently. Reached after a matching picture, as FAIL returns from the test.
    EXPECT_NE(run.output.find("renderer: software"), std::string::npos) << run.output;
}

TEST(EndToEnd, ATerminationRequestQuitsCleanlyAndTakesTheScreenshot) {
    engine::testing::TempDir dir;
    const std::string shot = (dir.path() / "closed.png").string();
    // No frame count is given, so it is the termination request after 1500 ms that has to end the
    // run.
    auto run = RunVor({"--screenshot", shot, "--resources", kResources, "--data-dir", (dir.path() / "data").string()},
                      /*terminateAfterMs=*/1500);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The screenshot is expected although the run was cut short, which shows that shutdown went
    // through its normal steps.
    EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "vor.log"));
}

TEST(EndToEnd, VersionAndHelp) {
    auto version = RunVor({"--version", "--resources", kResources});
    EXPECT_EQ(version.exitCode, 0);
    // Compares the whole output with its newline, so a stray log line printed before the version
    // would fail it too.
    EXPECT_EQ(version.output, "vor 0.1.0 (build 1)\n");
    engine::testing::TempDir bare;  // resources without "_version"
    auto missing = RunVor({"--version", "--resources", bare.path().string()});
    // A missing version is reported in the text alone; the exit code stays 0.
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.output, "vor err\n");
    // Run without a resources folder: help has to work before any are found.
    auto help = RunVor({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--data-dir", "--resources", "--settings", "--window", "--fullscreen", "--frames",
                               "--screenshot", "--input-script", "--version"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST(EndToEnd, BadStartsFailWithAClearMessage) {
    engine::testing::TempDir dir;
    const std::string broken = (dir.path() / "broken.json").string();
    std::FILE* f = std::fopen(broken.c_str(), "w");
    // The text stops after the colon, so the parser reaches the end of input where a value must
    // follow.
    std::fputs("{\"bundleServer\": ", f);
    std::fclose(f);
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Each row pairs arguments with the exit code and a part of the message. "800by600" has the
    // wrong shape, while "0x600" has the right one with a width of zero; both must give the same
    // message.
    const Case cases[] = {
        {{"--window", "800by600"}, 2, "--window: expected WxH"},
        {{"--window", "0x600"}, 2, "--window: expected WxH"},
        {{"--frames", "-3"}, 105, "--frames"},
        {{"--resources", "/nonexistent/res"}, 1, "resources folder /nonexistent/res not found"},
        {{"--resources", kResources, "--settings", "/nonexistent/s.json"}, 1, "settings file /nonexistent/s.json not found"},
        {{"--resources", kResources, "--settings", broken}, 1, "is not valid JSON"},
        {{"--resources", kResources, "--input-script", "/nonexistent/in.txt", "--data-dir", dir.path().string()}, 1,
         "input script /nonexistent/in.txt"},
    };
    for (const Case& c : cases) {
        auto run = RunVor(c.args);
        // Code and message are both checked, because several rows share code 1 and differ just in
        // what they report.
        EXPECT_EQ(run.exitCode, c.code) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace vor::test
