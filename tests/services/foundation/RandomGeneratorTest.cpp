/*
 * Fixed seeds and scripted draws make random results exact enough to compare. The linear
 * congruential generator is checked against its own arithmetic, the system generator only for
 * repeatability and bounds, and the list helpers through a subclass that returns chosen numbers.
 * In both seeded generators the seed doubles as the running state: every draw replaces it, and
 * setting it again restarts the sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/foundation/Utils/RandomGenerator.h"

using namespace VelmoraNet::Utils;

namespace {

// A generator that hands out a fixed list of numbers, to watch what the list helpers draw.
class ScriptedGenerator final : public RandomGenerator {
public:
    explicit ScriptedGenerator(std::vector<std::uint32_t> draws) : draws_(std::move(draws)) {}
    // The checked at() throws if a helper draws more often than the script allows, so a surplus
    // draw fails the test.
    std::uint32_t Rand() override { return draws_.at(used++); }
    // Returns min without touching used, so that count covers Rand calls alone.
    std::uint32_t Range(std::uint32_t min, std::uint32_t) override { return min; }
    std::size_t used = 0;

private:
    std::vector<std::uint32_t> draws_;
};

TEST(LCGRandomGenerator, FollowsTheCongruenceFromItsSeed) {
    LCGRandomGenerator lcg(0);
    EXPECT_EQ(lcg.Rand(), 1013904223u);
    EXPECT_EQ(lcg.Rand(), 1013904223u * 1664525u + 1013904223u);  // modulo 2^32 by unsigned wrap
    EXPECT_EQ(lcg.Seed(), 1013904223u * 1664525u + 1013904223u);

    LCGRandomGenerator ranged(0);
    EXPECT_EQ(ranged.Range(10, 20), 13u);  // 1013904223 % 10 + 10
    // With equal bounds the width is 0, which could not serve as a modulus.
    EXPECT_EQ(ranged.Range(5, 5), 5u) << "an empty range gives min";

    lcg.SetSeed(0);
    EXPECT_EQ(lcg.Rand(), 1013904223u) << "setting the seed restarts the sequence";
}

TEST(SystemRandomGenerator, EqualSeedsGiveEqualSequences) {
    SystemRandomGenerator a(77), b(77);
    std::vector<std::uint32_t> first, second;
    for (int i = 0; i < 20; ++i) {
        first.push_back(a.Rand());
        second.push_back(b.Range(3, 1000));
    }
    a.SetSeed(77);
    b.SetSeed(77);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.Rand(), first[i]);
        EXPECT_LT(first[i], 2147483647u);
        const std::uint32_t r = b.Range(3, 1000);
        EXPECT_EQ(r, second[i]);
        EXPECT_GE(r, 3u);
        EXPECT_LT(r, 1000u);
    }
    EXPECT_EQ(a.Seed(), first.back()) << "a draw is stored as the seed";

    SystemRandomGenerator negative(5);
    // The bounds travel as unsigned bits: -10 becomes 4294967286, and casting the result back
    // shows that the range was taken as -10 up to 0.
    EXPECT_LT(static_cast<std::int32_t>(negative.Range(static_cast<std::uint32_t>(-10), 0)), 0)
        << "bounds are signed";
}

TEST(RandomGeneratorHelpers, ShuffleDrawsOnceAStepAndSwapsFromTheBack) {
    ScriptedGenerator none({});
    std::vector<std::string> empty, one{"a"};
    none.Shuffle(empty);
    none.Shuffle(one);
    EXPECT_EQ(none.used, 0u);
    EXPECT_EQ(one, std::vector<std::string>{"a"});

    struct Case {
        std::uint32_t draw;
        std::vector<std::string> expected;
    };
    // The draw is reduced modulo 2. An odd draw gives 1, so the last item is swapped with itself;
    // an even one gives 0 and swaps the pair.
    for (const Case& c : {Case{1013904223u, {"a", "b"}}, Case{1013904222u, {"b", "a"}}}) {
        ScriptedGenerator g({c.draw});
        std::vector<std::string> list{"a", "b"};
        g.Shuffle(list);
        EXPECT_EQ(list, c.expected) << "draw " << c.draw;
    }

    ScriptedGenerator three({5, 4});  // k = 5 % 3 = 2 (no move), then k = 4 % 2 = 0
    std::vector<int> list{1, 2, 3};
    three.Shuffle(list);
    EXPECT_EQ(three.used, 2u);
    // The second step swaps positions 1 and 0, turning 1, 2, 3 into 2, 1, 3. Two draws are enough
    // for three items.
    EXPECT_EQ(list, (std::vector<int>{2, 1, 3}));
}

TEST(RandomGeneratorHelpers, RandomIndexOfAnEmptyListFails) {
    LCGRandomGenerator lcg(0);
    const std::vector<int> empty;
    try {
        (void)lcg.RandomIndex(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Empty list");
    }
    // Unlike RandomIndex, this helper answers an empty list with a default value, here 0. The next
    // check expects the first number after seed 0, so neither empty-list call may use up a draw.
    EXPECT_EQ(lcg.ObjectAtRandomIndex(empty), 0);
    EXPECT_EQ(lcg.ObjectAtRandomIndex(std::vector<int>{4, 5, 6}), 5);  // 1013904223 % 3 = 1
}

}  // namespace
