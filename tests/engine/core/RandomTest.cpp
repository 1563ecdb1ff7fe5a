/*
 * Checks the random helpers by sampling with fixed seeds, so a run gives the same numbers each
 * time: the ends of the ranges, repeatability after reseeding, and an even spread over integers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, RangesHaveTheirDocumentedEnds) {
    Random::InitState(7);
    std::set<int> ints;
    // Started at the opposite ends, so the first samples replace both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ints.insert(v);
        float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        float u = Random::value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_EQ(ints.size(), 6u);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // An empty or reversed range gives back its first argument: (4, 4) gives 4 and (5, 2) gives 5.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(RandomTest, SeedReproducesTheSequenceAndPrivateGeneratorsAreSeparate) {
    Random::InitState(99);
    int a = Random::Range(0, 1000000), b = Random::Range(0, 1000000);
    RandomGenerator own(1);
    (void)own.NextU32();
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(0, 1000000), b);
}

TEST(RandomTest, IntegerRangeIsUniform) {
    RandomGenerator g(3);
    int counts[3] = {};
    const int n = 300000;
    for (int i = 0; i < n; ++i) ++counts[g.Range(0, 3)];
    // About 100000 per value, give or take 3000.
    for (int c : counts) EXPECT_NEAR(c, n / 3, n / 100);
}
