#pragma once
// One loose pixel piece lying in the level (tagged "pixel"); the hero collects it by touching it.
#include <string>

#include "content/levels/LevelColor.h"
#include "engine/Math.h"

struct LevelPixel {
    /// Object name in the level; empty: none given.
    std::string id;
    /// Centre of the piece. [Units: wu]
    engine::Vec3 position{0.f};
    engine::Color color = LevelColor::Rgb(0xffc93c);

    bool operator==(const LevelPixel&) const = default;
};
