// The title screen through `vor` itself, on the fixed step and scripted input: the start-up panels,
// the options menu's language change kept for the next start, Continue on a saved game into the
// loading screen and the game, and a new game through the wizard into its prologue and the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunVor.h"
#include "engine/core/Files.h"
#include "engine/testing/HeadlessWorld.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

const std::string kScripts = VOR_TEST_DATA "/scripts/";

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(TitleEndToEnd, FrenchChosenInTheOptionsIsKeptAndTheNextStartShowsNoPanel) {
    engine::testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    auto first = RunVor({"--data-dir", data.string(), "--step", "0.05", "--frames", "800", "--input-script",
                         kScripts + "title-french.txt"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    for (const char* panel : {"first-start reminder", "new content", "account introduction"})
        EXPECT_EQ(Count(first.output, std::string("Main menu: the ") + panel + " panel opens"), 1) << first.output;
    EXPECT_NE(first.output.find("Texts merged: Localization_fr"), std::string::npos) << first.output;
    const std::string prefs = engine::files::ReadText(data / "prefs.json").value_or("");
    EXPECT_NE(prefs.find("\"PREF_LANGUAGE\": {\n   \"type\": \"string\",\n   \"value\": \"fr\""), std::string::npos) << prefs;
    EXPECT_TRUE(UnexpectedErrors(first.output).empty()) << first.output;

    auto second = RunVor({"--data-dir", data.string(), "--step", "0.05", "--frames", "300"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Start-up: interface language French"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("panel opens"), std::string::npos) << second.output;
}

TEST(TitleEndToEnd, ContinueOnASavedGameShowsTheLoadingScreenAndStartsTheGame) {
    engine::testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    // A save written by the game's own save road (see the title tests' saved-game road).
    fs::create_directories(data);
    fs::copy(VOR_TEST_DATA "/data/continue/SavedGame", data / "SavedGame", fs::copy_options::recursive);
    auto run = RunVor({"--data-dir", data.string(), "--step", "0.05", "--frames", "760", "--input-script",
                       kScripts + "title-continue.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t started = run.output.find("Game started: continuing the saved game");
    EXPECT_NE(started, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Continue: the saved game could not be loaded"), std::string::npos) << run.output;
    EXPECT_TRUE(UnexpectedErrors(run.output).empty()) << "the whole save reads back: " << run.output;
}

TEST(TitleEndToEnd, ANewGameThroughTheWizardPlaysThePrologueAndStartsWithThePartyOfTwo) {
    engine::testing::TempDir dir;
    auto run = RunVor({"--data-dir", (dir.path() / "data").string(), "--step", "0.05", "--frames", "1500",
                       "--input-script", kScripts + "title-new-game.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> steps = {
        "New game: Scenario_Greyhallow (Scenario), variant Greyhallow_v1, a party of 2: Investigator_EzraKnott, "
        "Investigator_MaraVell",
        "Texts merged: SCENARIO_GREYHALLOW_en", "Cutscene GHO_Prologue plays", "Game started: a new game"};
    EXPECT_TRUE(InOrder(run.output, steps)) << run.output;
    EXPECT_TRUE(UnexpectedErrors(run.output).empty()) << run.output;
}

}  // namespace
}  // namespace vor::test
