#include "engine/Random.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

float Random::Range(float min, float max) { return Engine::Current().random().NextRange(min, max); }
int Random::Range(int min, int max) { return Engine::Current().random().NextRange(min, max); }
float Random::value() { return Range(0.f, 1.f); }
void Random::InitState(std::uint32_t seed) { Engine::Current().random().Seed(seed); }

float Random::NextRange(float min, float max) {
    if (max < min) std::swap(min, max);
    // Draw over a closed interval: 24 random bits spread over 0..1 with both ends reachable.
    std::uint32_t bits = generator_() >> 8;
    float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    // In double, so that the span of any two floats fits and unit = 1 gives max itself; the clamp keeps
    // the rounding back to float within the ends.
    double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
    return std::clamp(static_cast<float>(v), min, max);
}

int Random::NextRange(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(generator_);
}

}  // namespace engine
