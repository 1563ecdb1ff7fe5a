// `vor` on the sample scene with its game screen, offscreen, driven by taps: the HUD in the Setup
// look and the open in-game menu match their golden images; losing the scenario from the menu
// plays the defeat screen, which two taps leave for the title screen; ending the game goes to the
// title at once; both delete the saved game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RunVor.h"
#include "engine/nrbf/Formatter.h"
#include "engine/render/Image.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "session/Vor/GameData.h"
#include "tests/support/Golden.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

const std::string kScene = VOR_TEST_DATA "/../../content/scenarios/Greyhallow_v1.scene.json";
const fs::path kGolden = VOR_TEST_DATA "/golden";

// Window pixels of the 1280 x 720 game screen.
constexpr const char* kOpenMenu = "3.0 tap 52 52\n";                  // the HUD's menu button
constexpr const char* kLoseScenario = "4.0 tap 640 485\n";            // "Lose the Scenario"
constexpr const char* kEndGame = "4.0 tap 640 539\n";                 // "End Game"
constexpr const char* kConfirm = "5.0 tap 518 552\n";                 // the confirmation's first button
constexpr const char* kLeaveDefeat = "10.0 tap 640 360\n11.0 tap 640 360\n";

class GameScreenEndToEnd : public ::testing::Test {
protected:
    /// A saved game in the data folder, as a save leaves it.
    void WriteSavedGame() {
        const fs::path saved = data() / "SavedGame";
        fs::create_directories(saved);
        ASSERT_TRUE(GameData::WriteGameDataToDisk(GameDataModel{}, (saved / "GameData.dat").string()).ok());
        engine::nrbf::Formatter formatter;
        formatter.add<Qor::Common::GameSerializer::SerializedGame>();
        Qor::Common::GameSerializer::SerializedGame game;
        game.ScenarioName = "Greyhallow_v1";
        auto bytes = formatter.write(game);
        ASSERT_TRUE(bytes.ok());
        std::ofstream(saved / "Vor_SaveGame", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    bool SaveFilesExist() const {
        return fs::exists(data() / "SavedGame" / "GameData.dat") || fs::exists(data() / "SavedGame" / "Vor_SaveGame");
    }

    /// Runs the scene for `frames` frames of 0.02 s with the taps of `script`; gives the last frame.
    engine::Image Run(const std::string& name, int frames, const std::string& script) {
        const fs::path input = dir.path() / (name + ".txt");
        std::ofstream(input) << script;
        const fs::path shot = dir.path() / (name + ".png");
        auto run = RunVor({"--scene", SceneWithoutStory().string(), "--step", "0.02", "--frames", std::to_string(frames), "--window", "1280x720",
                           "--data-dir", data().string(), "--input-script", input.string(), "--screenshot", shot.string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(UnexpectedErrors(run.output).empty()) << run.output;
        auto image = engine::LoadImageFile(shot);
        EXPECT_TRUE(image) << run.output;
        return image ? std::move(image).value() : engine::Image{};
    }
    fs::path data() const { return dir.path() / "data"; }
    /// The sample scene with its story off (its machine never hears the game begin), so the HUD
    /// and the menu are seen and tapped on a bare board, without the story's first message.
    fs::path SceneWithoutStory() const {
        const fs::path scene = dir.path() / "Greyhallow_v1.scene.json";
        if (fs::exists(scene)) return scene;
        std::ifstream in(kScene);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string begin = "\"event\": \"BEGIN SCENARIO\"";
        const auto at = text.find(begin);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) text.replace(at, begin.size(), "\"event\": \"NOT BEGUN\"");
        std::ofstream(scene) << text;
        return scene;
    }

    engine::testing::TempDir dir;
};

struct Area {
    int x0, y0, x1, y1;
};
constexpr Area kWhole{0, 0, 1280, 720};
// The title's New Game button: the title's camera drifts, so the art around it moves with the
// time spent on the screen.
constexpr Area kNewGameButton{484, 304, 796, 360};

/// Pixels of `area` whose channels differ by more than a few levels.
std::size_t Different(const engine::Image& a, const engine::Image& b, Area area = kWhole) {
    if (a.width != b.width || a.height != b.height) return SIZE_MAX;
    std::size_t n = 0;
    for (int y = area.y0; y < std::min(area.y1, b.height); ++y)
        for (int x = area.x0; x < std::min(area.x1, b.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * b.width + x) * 4;
            for (std::size_t c = 0; c < 4; ++c)
                if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 24) {
                    ++n;
                    break;
                }
        }
    return n;
}

TEST_F(GameScreenEndToEnd, TheHudInTheSetupLookAndTheOpenMenuMatchTheirGoldenImages) {
    vor_test::ExpectMatchesGolden(Run("setup", 200, ""), kGolden / "game-screen-setup.png");
    vor_test::ExpectMatchesGolden(Run("menu", 250, kOpenMenu), kGolden / "game-screen-menu.png");
}

TEST_F(GameScreenEndToEnd, LosingPlaysTheDefeatScreenUntilTwoTapsAndEndingGoesStraightToTheTitle) {
    // The title's start-up panels show at its first start only: one game ended before, so every
    // title below shows its menu.
    WriteSavedGame();
    Run("first", 400, std::string(kOpenMenu) + kEndGame + kConfirm);
    WriteSavedGame();
    const engine::Image title = Run("end", 400, std::string(kOpenMenu) + kEndGame + kConfirm);
    EXPECT_FALSE(SaveFilesExist());

    WriteSavedGame();
    const engine::Image defeat = Run("defeat", 650, std::string(kOpenMenu) + kLoseScenario + kConfirm);
    EXPECT_FALSE(SaveFilesExist());
    EXPECT_GT(Different(defeat, title), static_cast<std::size_t>(title.width * title.height / 100))
        << "still on the defeat screen without the taps";

    WriteSavedGame();
    const engine::Image left = Run("lose", 750, std::string(kOpenMenu) + kLoseScenario + kConfirm + kLeaveDefeat);
    EXPECT_FALSE(SaveFilesExist());
    EXPECT_LT(Different(left, title, kNewGameButton), static_cast<std::size_t>(312 * 56 / 100))
        << "the title screen, as after ending the game";
}

}  // namespace
}  // namespace vor::test
