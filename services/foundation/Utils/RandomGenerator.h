#pragma once
// Seeded pseudo-random sources with list helpers: a linear congruential generator whose whole
// state is its 32-bit seed, and one over a general-purpose generator. Plain objects without shared
// state or locks: one thread at a time.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace VelmoraNet::Utils {

class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;

    /// The state as last set or produced.
    std::uint32_t Seed() const { return seed; }
    /// Stores the seed, then calls SeedUpdated.
    void SetSeed(std::uint32_t value) {
        seed = value;
        SeedUpdated();
    }

    /// The next number.
    virtual std::uint32_t Rand() = 0;
    /// A number from min up to but excluding max; gives min without drawing when max <= min.
    virtual std::uint32_t Range(std::uint32_t min, std::uint32_t max) = 0;
    virtual void SeedUpdated() {}

    /// Rand() modulo the count. Throws std::out_of_range("Empty list") for an empty list.
    template <class T>
    std::size_t RandomIndex(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Empty list");
        return Rand() % list.size();
    }
    /// The element at RandomIndex, or T{} when there is none.
    template <class T>
    T ObjectAtRandomIndex(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[RandomIndex(list)];
    }
    /// In place, from the back: one draw for each of the count - 1 steps.
    template <class T>
    void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = Rand() % n;
            --n;
            std::swap(list[n], list[k]);
        }
    }

protected:
    std::uint32_t seed = 0;
};

/// seed = seed × 1664525 + 1013904223 (mod 2^32) at every draw.
class LCGRandomGenerator final : public RandomGenerator {
public:
    /// Seeded with the whole seconds since 1970-01-01 UTC, modulo 2^32.
    LCGRandomGenerator();
    explicit LCGRandomGenerator(std::uint32_t initialSeed) { seed = initialSeed; }

    std::uint32_t Rand() override;
    std::uint32_t Range(std::uint32_t min, std::uint32_t max) override;
};

/// Over engine::RandomGenerator (xoshiro128**): equal seeds give equal sequences on every build.
class SystemRandomGenerator final : public RandomGenerator {
public:
    /// Seeded from the operating system's entropy; the seed field stays 0.
    SystemRandomGenerator();
    /// Stores the seed and calls SeedUpdated.
    explicit SystemRandomGenerator(std::uint32_t initialSeed);

    /// From 0 up to but excluding 2^31 - 1; also stored as the seed (without SeedUpdated).
    std::uint32_t Rand() override;
    /// min and max taken as signed 32-bit; the result is also stored as the seed.
    std::uint32_t Range(std::uint32_t min, std::uint32_t max) override;
    /// A new generator seeded with the seed (taken as signed 32-bit).
    void SeedUpdated() override;

private:
    engine::RandomGenerator random;
};

}  // namespace VelmoraNet::Utils
