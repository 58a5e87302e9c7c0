#pragma once
// Where the hero starts a level, and the pixel rate of his stack for this level.
#include "engine/Math.h"

struct LevelHeroStart {
    /// Where his feet stand. [Units: wu]
    engine::Vec3 position{0.f};
    /// The way he looks, a turn about +Y from +Z. [Units: degrees] 0 looks along +Z, 90 along +X.
    float facing = 0.f;
    /// Pixels that one cube of his stack stands for (`PixelController::pixelRate`). [Limit: >= 1]
    int pixelRate = 5;

    bool operator==(const LevelHeroStart&) const = default;
};
