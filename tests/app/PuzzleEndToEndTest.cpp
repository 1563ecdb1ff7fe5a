// `vor --scene` on the puzzle trial (one tile, a node per puzzle kind, the story opening each in
// turn): the code puzzle solved with its fixed code through taps, a lock block dragged and the
// lock closed, and the four kinds without content or view failing at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunVor.h"
#include "engine/testing/HeadlessWorld.h"

namespace vor::test {
namespace {

TEST(PuzzleEndToEnd, TheTrialSolvesTheCodeGivesUpTheLockAndFailsTheRestCleanly) {
    engine::testing::TempDir dir;
    auto run = RunVor({"--scene", VOR_TEST_DATA "/puzzles/Greyhallow_v1.scene.json", "--input-script",
                       VOR_TEST_DATA "/puzzles/puzzle-trial.txt", "--step", "0.02", "--frames", "1000", "--data-dir",
                       (dir.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = {
        "Game started: a new game",
        "Puzzle Map/Nodes/CodeNode/Puzzle: solved",
        "Puzzle Map/Nodes/LockNode/Puzzle: closed unsolved",
        "Puzzle Map/Nodes/SlideNode/Puzzle: closed unsolved",
        "The puzzle template \"\" has no puzzle view; the puzzle closes unsolved",
        "Puzzle Map/Nodes/RotateNode/Puzzle: closed unsolved",
        "Puzzle Map/Nodes/PipeNode/Puzzle: closed unsolved",
        "Puzzle Map/Nodes/TowerNode/Puzzle: closed unsolved",
    };
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing (in order): " << line << "\n" << run.output;
        at = found + line.size();
    }
    // The rotate puzzle's view has not landed: its error is the only one.
    for (const std::string& error : UnexpectedErrors(run.output))
        EXPECT_NE(error.find("has no puzzle view"), std::string::npos) << error;
}

}  // namespace
}  // namespace vor::test
