#pragma once
// A box of walkable ground: the hero and the enemies stand on its top face, and the navigation mesh is
// baked from it.
#include <string>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelColor.h"
#include "engine/Math.h"

struct LevelGround {
    /// Object name in the level; empty: none given.
    std::string id;
    LevelBox box;
    engine::Color color = LevelColor::Rgb(0x7fb069);

    bool operator==(const LevelGround&) const = default;
};
