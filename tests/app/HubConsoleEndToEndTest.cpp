// The debug console through `vor` itself: with the debug tools on in the settings, five taps in the
// top-right corner show the console as the community hub's tab on the title screen's right
// quarter. The tab's picture matches its golden image with the list's lines masked (their text
// follows the run's log); the counters, the filter and the buttons are compared.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunVor.h"
#include "engine/render/Image.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/support/Golden.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = VOR_TEST_DATA "/golden";

// Window pixels (y down) of the console tab on a 1280 x 720 window, and of its list of lines.
constexpr int kTabX = 960;
constexpr int kListX0 = 968, kListY0 = 72, kListX1 = 1272, kListY1 = 668;

/// The tab's part of the picture, with the list's area filled with one colour.
engine::Image ConsoleTab(const engine::Image& shot) {
    engine::Image tab;
    tab.width = shot.width - kTabX;
    tab.height = shot.height;
    tab.rgba.resize(static_cast<std::size_t>(tab.width) * tab.height * 4);
    for (int y = 0; y < tab.height; ++y)
        for (int x = 0; x < tab.width; ++x) {
            const bool list = x + kTabX >= kListX0 && x + kTabX < kListX1 && y >= kListY0 && y < kListY1;
            tab.Set(x, y, list ? engine::Color32{255, 0, 255, 255} : shot.At(x + kTabX, y));
        }
    return tab;
}

TEST(HubConsoleEndToEnd, FiveCornerTapsShowTheConsoleTabOverTheTitle) {
    engine::testing::TempDir dir;
    const fs::path settings = dir.path() / "settings.json";
    std::ofstream(settings) << R"({"debugTools.useStandardActivation": true, "debugTools.enableConsole": true})";
    const fs::path input = dir.path() / "taps.txt";
    std::ofstream(input) << "3.0 click 1270 10\n3.1 click 1270 10\n3.2 click 1270 10\n3.3 click 1270 10\n"
                            "3.4 click 1270 10\n";
    const fs::path shot = dir.path() / "console.png";
    const auto run = RunVor({"--data-dir", (dir.path() / "data").string(), "--settings", settings.string(), "--step",
                             "0.05", "--frames", "120", "--window", "1280x720", "--input-script", input.string(),
                             "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(UnexpectedErrors(run.output).empty()) << run.output;
    EXPECT_EQ(run.output.find("Incomplete"), std::string::npos) << run.output;
    auto image = engine::LoadImageFile(shot);
    ASSERT_TRUE(image) << run.output;
    vor_test::ExpectMatchesGolden(ConsoleTab(*image), kGolden / "hub-console-tab.png");
}

TEST(HubConsoleEndToEnd, WithoutTheSettingsTheTapsShowNothing) {
    engine::testing::TempDir dir;
    const fs::path input = dir.path() / "taps.txt";
    std::ofstream(input) << "3.0 click 1270 10\n3.1 click 1270 10\n3.2 click 1270 10\n3.3 click 1270 10\n"
                            "3.4 click 1270 10\n";
    const fs::path shot = dir.path() / "title.png";
    const auto run = RunVor({"--data-dir", (dir.path() / "data").string(), "--step", "0.05", "--frames", "120",
                             "--window", "1280x720", "--input-script", input.string(), "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto image = engine::LoadImageFile(shot);
    ASSERT_TRUE(image) << run.output;
    // The console's dark background is not there: the title's sky shows at the counters' place.
    const engine::Color32 at = image->At(1100, 20);
    EXPECT_FALSE(at.r == 0x10 && at.g == 0x12 && at.b == 0x18);
}

}  // namespace
}  // namespace vor::test
