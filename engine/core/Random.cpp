/*
 * Produces repeatable pseudo-random integers and floats from four 32-bit words of state. Seed
 * fills the state, NextU32 advances it, and the ranged draws are built on NextU32. The static
 * Random functions share one generator, so a draw through any of them shifts the sequence for the
 * others.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::Seed(std::uint32_t seed) {
    std::uint64_t state = seed;
    // The two mixed values come from different counters through a reversible mix, so they differ
    // and the state is never all zero, which NextU32 could not leave.
    std::uint64_t a = SplitMix64(state);
    std::uint64_t b = SplitMix64(state);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t RandomGenerator::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomGenerator::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened before subtracting, because the full int range gives 4294967295, which overflows an
    // int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Lemire's unbiased bounded draw (span fits in 32 bits since both ends are ints).
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    // Low products below 2^32 mod span are redrawn to remove bias: for span 6 the threshold is 4.
    // The outer test avoids the division on most draws with small spans.
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(lo + static_cast<std::int64_t>(m >> 32));
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float lo, float hi) {
    const float v = lo + (hi - lo) * Value();
    // Rounding can step past an end, and clamp needs its bounds in order even when lo exceeds hi.
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

RandomGenerator& Random::Global() {
    static RandomGenerator generator;
    return generator;
}

void Random::InitState(std::uint32_t seed) { Global().Seed(seed); }
int Random::Range(int lo, int hi) { return Global().Range(lo, hi); }
float Random::Range(float lo, float hi) { return Global().Range(lo, hi); }
float Random::value() { return Global().Value(); }

}  // namespace engine
