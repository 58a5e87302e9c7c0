#pragma once
// The engine's ordinary (not secure) random numbers; seedable so that runs can be repeated.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// An int in [min, max), the upper end excluded; min when max <= min.
    static int Range(int min, int max);
    /// A float in [0, 1].
    static float value();
    static void InitState(std::uint32_t seed);

    explicit Random(std::uint32_t seed = 0x5eed) : generator_(seed) {}
    float NextRange(float min, float max);
    int NextRange(int min, int max);
    void Seed(std::uint32_t seed) { generator_.seed(seed); }

private:
    std::mt19937 generator_;
};

}  // namespace engine
