#pragma once
// Random numbers: one global seedable generator (`Random`), and `RandomGenerator` for code
// that needs a sequence of its own.

#include <cstdint>

namespace engine {

/// xoshiro128** — small, fast, and reproducible across platforms for a given seed.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0x2545F491u) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();

    /// Uniform in [lo, hi); gives lo when hi <= lo.
    int Range(int lo, int hi);
    /// Uniform in [lo, hi], both ends included (lo and hi may come in either order).
    float Range(float lo, float hi);
    /// Uniform in [0, 1], both ends included.
    float Value();

private:
    std::uint32_t s_[4];
};

class Random {
public:
    static void InitState(std::uint32_t seed);
    /// Integer range: includes lo, excludes hi; gives lo when both are equal (or hi < lo).
    static int Range(int lo, int hi);
    /// Float range: includes both ends.
    static float Range(float lo, float hi);
    /// A float in [0, 1], both ends included.
    static float value();
    static RandomGenerator& Global();
};

}  // namespace engine
