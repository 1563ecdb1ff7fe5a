// The rotate puzzle's layout generator, seeded: the layouts the rules give, the order of the
// draws, and inputs out of range brought in with a warning.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/testing/HeadlessWorld.h"
#include "puzzles/RotatePuzzle/RotatePuzzleData.h"

namespace puzzle_test {
namespace {

using Qor::Vor::RotatePuzzleManagerBase;
using Data = RotatePuzzleManagerBase::RotatePuzzleData;

// Seeds the engine's random stream, has the rotate puzzle's manager build a layout, and checks the
// four dials that come back. Dial 0 shows the solution and stays home, while dials 1 to 3 are the
// rings that get turned away. The layout depends on the inputs and the seed together, so a test
// either loops over seeds to check a rule or replays one seed draw by draw. The returned data also
// carries the inputs as the generator left them, which the out-of-range test relies on.
Data Generate(int symbols, int hidden, int solutionHidden, int difficulty, std::uint32_t seed) {
    engine::Random::InitState(seed);
    Data d;
    d.NumberOfSymbols = symbols;
    d.NumberOfSymbolsHidden = hidden;
    d.NumberOfSolutionsHidden = solutionHidden;
    d.Difficulty = difficulty;
    RotatePuzzleManagerBase::CreatePuzzleSolution(d, "Board/Door/Puzzle");
    return d;
}

// Counts the shorter way home, so the direction is lost: 300 gives min(300, 60) / 60 = 1, the same
// as 60, and 180 gives 3.
int Steps(const Data& d, int dial) {
    const int o = static_cast<int>(d.PuzzleLayout[dial]->DialOrientation);
    return std::min(o, 360 - o) / 60;
}

// A hidden symbol is the entry -1 in the dial's order.
int Hidden(const Data& d, int dial) {
    const auto& s = d.PuzzleLayout[dial]->SymbolOrder;
    return static_cast<int>(std::count(s.begin(), s.end(), -1));
}

TEST(RotateGenerator, DifficultyFourPutsOneRingTwoStepsAway) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const Data d = Generate(6, 0, 0, 4, seed);
        ASSERT_EQ(d.PuzzleLayout.size(), 4u);
        EXPECT_EQ(Steps(d, 0), 0);
        std::vector<int> steps = {Steps(d, 1), Steps(d, 2), Steps(d, 3)};
        // The seed decides which ring gets the extra step, so the counts are sorted before the
        // comparison. Difficulty 4 is one step for each of the three rings and one more: 1, 1, 2.
        std::sort(steps.begin(), steps.end());
        EXPECT_EQ(steps, (std::vector<int>{1, 1, 2})) << "seed " << seed;
    }
}

TEST(RotateGenerator, DifficultyZeroLeavesEveryDialHome) {
    const Data d = Generate(5, 3, 1, 0, 9);
    for (int dial = 0; dial < 4; ++dial) EXPECT_EQ(Steps(d, dial), 0);
}

TEST(RotateGenerator, ThreeSymbolsFillTheFirstSectorsInOrderAndRepeatTheSecondOrThirdInSectorFour) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const Data d = Generate(3, 0, 0, 0, seed);
        const auto& s = d.PuzzleLayout[0]->SymbolOrder;
        // Symbols wrap at 6, so the difference is taken modulo 6: a start of 5 gives 5, 0, 1, and
        // (0 - 5 + 6) % 6 is 1.
        EXPECT_EQ((s[1] - s[0] + 6) % 6, 1);
        EXPECT_EQ((s[2] - s[0] + 6) % 6, 2);
        // Index 4 must not repeat the first symbol. With 5, 0, 1 in front it may be 0 or 1, but
        // not 5.
        EXPECT_TRUE(s[4] == s[1] || s[4] == s[2]);
        for (int dial = 1; dial < 4; ++dial) EXPECT_EQ(d.PuzzleLayout[dial]->SymbolOrder, s);
    }
}

TEST(RotateGenerator, HiddenSymbolsTakeDifferentSectors) {
    const Data d = Generate(6, 5, 2, 3, 4);
    EXPECT_EQ(Hidden(d, 0), 2);
    // Two requests hiding the same sector would leave one -1 fewer, so exact totals show that the
    // sectors differ.
    EXPECT_EQ(Hidden(d, 1) + Hidden(d, 2) + Hidden(d, 3), 5);
    for (int dial = 1; dial < 4; ++dial) EXPECT_GE(Hidden(d, dial), 1);
}

// The draws, transcribed step by step for inputs that need no cut: start, fillers, the extra
// hidden symbols, the hiding per dial, the extra steps, one direction per ring.
TEST(RotateGenerator, TheDrawsRunInTheOrderOfTheRules) {
    const Data d = Generate(4, 4, 1, 5, 77);
    // The same seed restarts the same stream. From here each draw must match the generator's in
    // order and range, since one draw too many or too few shifts all that follow.
    engine::Random::InitState(77);
    const int start = engine::Random::Range(0, 4);
    std::vector<int> order(6);
    // Only sectors 4 and 5 draw. A start of 3 fills 3, 4, 5, 0, and the fillers then repeat one of
    // those four.
    for (int j = 0; j < 6; ++j) order[j] = j < 4 ? (start + j) % 6 : (start + engine::Random::Range(0, 4)) % 6;
    std::vector<int> hidden = {1, 1, 1, 1};
    // Three of the four hidden symbols go one to each ring, and the fourth lands on a drawn ring.
    // Entry 0 is the solution's own count and takes no extra.
    ++hidden[engine::Random::Range(1, 4)];
    for (int dial = 0; dial < 4; ++dial) {
        std::vector<int> expected = order, candidates = {0, 1, 2, 3, 4, 5};
        for (int h = 0; h < hidden[dial]; ++h) {
            const int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
            expected[candidates[i]] = -1;
            // Erasing shifts the later candidates down: drawing index 2 twice hides sector 2 and
            // then sector 3. The list starts full again for the next dial.
            candidates.erase(candidates.begin() + i);
        }
        EXPECT_EQ(d.PuzzleLayout[dial]->SymbolOrder, expected) << "dial " << dial;
    }
    // Difficulty 5 leaves two steps after one per ring. Both may land on one ring, which then
    // starts 3 steps away.
    std::vector<int> steps = {0, 1, 1, 1};
    ++steps[engine::Random::Range(1, 4)];
    ++steps[engine::Random::Range(1, 4)];
    for (int ring = 1; ring < 4; ++ring) {
        const int direction = engine::Random::Range(0, 2);
        // Two steps give 120 or 240. Three give 180 either way, yet the direction is still drawn.
        const int degrees = direction == 1 ? steps[ring] * 60 : 360 - steps[ring] * 60;
        EXPECT_EQ(static_cast<int>(d.PuzzleLayout[ring]->DialOrientation), degrees) << "ring " << ring;
    }
}

TEST(RotateGenerator, InputsOutOfRangeAreBroughtInWithAWarning) {
    engine::testing::HeadlessWorld world;
    struct Case {
        int symbols, hidden, solutionHidden, difficulty;
        const char* warning;
    };
    // The last row follows from the count: 16 steps over three rings put at least 6 on one of
    // them, and a ring can be at most 5 away.
    const Case cases[] = {
        {9, 0, 0, 0, "SymbolsUsed 9 is out of range; 6 is used"},
        {1, 0, 0, 0, "SymbolsUsed 1 is out of range; 3 is used"},
        {6, -4, 0, 0, "DialSymbolsHidden -4 is out of range; 0 is used"},
        {6, 0, -1, 0, "SolutionSymbolsHidden -1 is out of range; 0 is used"},
        {6, 0, 0, -7, "Difficulty -7 is out of range; 0 is used"},
        {6, 0, 9, 0, "dial 0 cannot hide 9 symbols; it hides 6"},
        {6, 0, 0, 16, "cannot start 6 steps from home; it starts 5"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a warning from an earlier row cannot satisfy this one.
        world.log().Clear();
        const Data d = Generate(c.symbols, c.hidden, c.solutionHidden, c.difficulty, 5);
        EXPECT_TRUE(world.log().Contains(c.warning)) << c.warning;
        EXPECT_TRUE(world.log().Contains("Board/Door/Puzzle")) << "the warning names machine and state";
        EXPECT_EQ(RotatePuzzleManagerBase::CheckLayout(d.PuzzleLayout), "") << c.warning;
        // The value brought into range is written back to the data: the row that asks for 1 symbol
        // must return at least 3.
        EXPECT_GE(d.NumberOfSymbols, 3);
    }
}

}  // namespace
}  // namespace puzzle_test
