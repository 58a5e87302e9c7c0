#pragma once
// How far apart two colours look: the CIE 1976 colour difference (ΔE*ab) between them in CIELAB, from
// sRGB under daylight. About 2 is the least a person notices side by side; loose pixels want 30 or more
// against the ground they lie on to stand out at a glance on a phone in the sun.
#include "engine/Math.h"

class LevelContrast {
public:
    /// The least difference between a pixel's colour and the ground under it that reads at a glance.
    static constexpr float PixelsOnGround = 30.f;

    /// ΔE*ab between `a` and `b` (opacity ignored): 0 for the same colour, about 100 from black to white.
    static float Difference(engine::Color a, engine::Color b);
};
