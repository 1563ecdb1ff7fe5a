// `vor --scene` on the puzzle trial (one tile, a node per puzzle kind, the story opening each in
// turn), played by an input script: the code puzzle solved with its fixed code through taps, a
// lock block dragged and the lock closed, the slide and rotate puzzles closed, the pipe puzzle
// given up after one swap, and the tower puzzle solved by two drags; and the open slide puzzle
// against its golden picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunVor.h"
#include "engine/render/Image.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/support/Golden.h"

namespace vor::test {
namespace {

const std::string kScene = VOR_TEST_DATA "/puzzles/Greyhallow_v1.scene.json";
const std::string kScript = VOR_TEST_DATA "/puzzles/puzzle-trial.txt";

TEST(PuzzleEndToEnd, TheTrialPlaysEveryKindToItsOutcome) {
    engine::testing::TempDir dir;
    auto run = RunVor({"--scene", kScene, "--input-script", kScript, "--step", "0.02", "--frames", "1600", "--data-dir",
                       (dir.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = {
        "Game started: a new game",
        "Puzzle Map/Nodes/CodeNode/Puzzle: solved",
        "Puzzle Map/Nodes/LockNode/Puzzle: closed unsolved",
        "Puzzle Map/Nodes/SlideNode/Puzzle: closed unsolved",
        "Puzzle Map/Nodes/RotateNode/Puzzle: closed unsolved",
        "Puzzle Map/Nodes/PipeNode/Puzzle: closed unsolved",
        "Puzzle Map/Nodes/TowerNode/Puzzle: solved",
    };
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing (in order): " << line << "\n" << run.output;
        at = found + line.size();
    }
    for (const std::string& error : UnexpectedErrors(run.output)) ADD_FAILURE() << error;
}

TEST(PuzzleEndToEnd, TheOpenSlidePuzzleMatchesItsGoldenPicture) {
    engine::testing::TempDir dir;
    const std::string shot = (dir.path() / "slide.png").string();
    // Frame 775 (15.5 s): the slide puzzle has slid in after the lock closed at 13.5 s.
    auto run = RunVor({"--scene", kScene, "--input-script", kScript, "--step", "0.02", "--frames", "775", "--window",
                       "1280x720", "--data-dir", (dir.path() / "data").string(), "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto image = engine::LoadImageFile(shot);
    ASSERT_TRUE(image) << run.output;
    vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / "puzzle-trial-slide.png");
}

}  // namespace
}  // namespace vor::test
