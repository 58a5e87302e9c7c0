#pragma once
// The level generator's own random numbers: SplitMix64 over a 64-bit state, in whole numbers only, so
// that a level number, a seed and a variant give the same level on every machine and build (the
// platform's generators and distributions differ between standard libraries).
#include <cstdint>

class LevelRandom {
public:
    explicit LevelRandom(std::uint64_t seed) : state_(seed) {}
    /// One seed from several numbers: every number changes the whole stream.
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

    std::uint64_t Next();
    /// 0 to `count` - 1. [Limit: count >= 1]
    int Below(int count);
    /// `low` to `high`, both included. [Limit: low <= high]
    int Between(int low, int high) { return low + Below(high - low + 1); }
    /// True `percent` times in a hundred.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint64_t state_;
};
