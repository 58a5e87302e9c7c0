/*
 * Takes both colours from sRGB through linear light to CIELAB and measures the straight line
 * between them.
 */
#include "content/levels/LevelContrast.h"

#include <cmath>

namespace {

float Linear(float channel) {
    return channel > 0.04045f ? std::pow((channel + 0.055f) / 1.055f, 2.4f) : channel / 12.92f;
}

// The straight piece near zero avoids the cube root's endless steepness there.
float Lab(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; }

/// CIELAB of an sRGB colour, white point D65.
engine::Vec3 ToLab(engine::Color c) {
    const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // Dividing by the white point brings white to about 1, so its a and b come out near 0.
    const float x = Lab((0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f);
    const float y = Lab(0.2126f * r + 0.7152f * g + 0.0722f * b);
    const float z = Lab((0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f);
    return {116.f * y - 16.f, 500.f * (x - y), 200.f * (y - z)};
}

}  // namespace

float LevelContrast::Difference(engine::Color a, engine::Color b) { return glm::length(ToLab(a) - ToLab(b)); }
