// Scoring a code guess: the right symbols in the right place, then the right symbols elsewhere,
// each position of the code counted once.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "puzzles/CodePuzzle/CodePuzzleData.h"

namespace puzzle_test {
namespace {

using Qor::Vor::CodePuzzleManagerBase;

TEST(CodeScoring, TheCasesOfTheRules) {
    struct Case {
        std::vector<int> solution, guess;
        int exact, close;
    };
    // In the first row position 0 is exact. That leaves 1, 2, 3 in the code and 2, 1, 1 in the
    // guess, so the 2 and one 1 are close, while the last 1 has no partner: 1 exact, 2 close.
    const Case cases[] = {
        {{1, 1, 2, 3}, {1, 2, 1, 1}, 1, 2},
        {{0, 1, 2, 3}, {3, 2, 1, 0}, 0, 4},
        {{4, 4, 4, 4}, {4, 0, 0, 0}, 1, 0},
        {{0, 1, 2, 3}, {0, 1, 2, 3}, 4, 0},
        {{0, 0, 1, 1}, {1, 1, 0, 0}, 0, 4},
        {{5, 5, 5}, {0, 1, 2}, 0, 0},
        {{2, 0, 2}, {2, 2, 2}, 2, 0},
    };
    for (const Case& c : cases) {
        const auto s = CodePuzzleManagerBase::ScoreGuess(c.guess, c.solution);
        EXPECT_EQ(s.exact, c.exact) << ::testing::PrintToString(c.guess);
        EXPECT_EQ(s.close, c.close) << ::testing::PrintToString(c.guess);
    }
}

TEST(CodeScoring, ExactAndCloseAddUpToTheSharedSymbols) {
    // The fixed seed gives the same 2000 rounds on each run, so a failure can be repeated.
    std::mt19937 rng(2027);
    for (int round = 0; round < 2000; ++round) {
        const int length = 1 + static_cast<int>(rng() % 6), symbols = 1 + static_cast<int>(rng() % 6);
        std::vector<int> solution(length), guess(length);
        for (int i = 0; i < length; ++i) {
            solution[i] = static_cast<int>(rng() % symbols);
            guess[i] = static_cast<int>(rng() % symbols);
        }
        // `shared` adds up, for each symbol, the smaller of its two counts. For code 1, 1, 2, 3
        // and guess 1, 2, 1, 1 that is 2 for symbol 1 and 1 for symbol 2, so 3, which equals 1
        // exact plus 2 close.
        int shared = 0, exact = 0;
        for (int v = 0; v < symbols; ++v)
            shared += std::min(std::count(solution.begin(), solution.end(), v), std::count(guess.begin(), guess.end(), v));
        for (int i = 0; i < length; ++i) exact += solution[i] == guess[i];
        const auto s = CodePuzzleManagerBase::ScoreGuess(guess, solution);
        ASSERT_EQ(s.exact, exact);
        ASSERT_EQ(s.exact + s.close, shared) << ::testing::PrintToString(solution) << " " << ::testing::PrintToString(guess);
    }
}

}  // namespace
}  // namespace puzzle_test
