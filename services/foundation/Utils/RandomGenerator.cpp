/*
 * Implements two seeded sources behind one interface. The linear congruential one computes each
 * number from the seed alone, so setting the seed restores its whole state. The other draws from
 * an engine generator and records each result as the seed.
 */
#include "services/foundation/Utils/RandomGenerator.h"

#include <chrono>
#include <limits>
#include <random>

namespace VelmoraNet::Utils {

LCGRandomGenerator::LCGRandomGenerator() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    seed = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

std::uint32_t LCGRandomGenerator::Rand() {
    seed = seed * 1664525u + 1013904223u;  // unsigned: wraps modulo 2^32
    return seed;
}

std::uint32_t LCGRandomGenerator::Range(std::uint32_t min, std::uint32_t max) {
    if (max <= min) return min;
    // The remainder is below max - min: for Range(5, 8) it is 0 to 2, giving 5 to 7.
    return Rand() % (max - min) + min;
}

SystemRandomGenerator::SystemRandomGenerator() : random(std::random_device{}()) {}

SystemRandomGenerator::SystemRandomGenerator(std::uint32_t initialSeed) {
    SetSeed(initialSeed);
}

std::uint32_t SystemRandomGenerator::Rand() {
    // Recording the draw does not reseed the generator, so passing Seed() back to SetSeed starts a
    // different sequence instead of resuming this one.
    seed = static_cast<std::uint32_t>(random.Range(0, std::numeric_limits<std::int32_t>::max()));
    return seed;
}

std::uint32_t SystemRandomGenerator::Range(std::uint32_t min, std::uint32_t max) {
    const auto lo = static_cast<std::int32_t>(min);
    const auto hi = static_cast<std::int32_t>(max);
    if (hi <= lo) return min;
    seed = static_cast<std::uint32_t>(random.Range(lo, hi));
    return seed;
}

void SystemRandomGenerator::SeedUpdated() {
    // The signed reading of the seed, as the platform generator takes it; the bits are the same.
    random = engine::RandomGenerator(static_cast<std::uint32_t>(static_cast<std::int32_t>(seed)));
}

}  // namespace VelmoraNet::Utils
