#pragma once
// A solid box that blocks the hero and the enemies; not walkable.
#include <string>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelColor.h"
#include "engine/Math.h"

struct LevelWall {
    /// Object name in the level; empty: none given.
    std::string id;
    LevelBox box;
    engine::Color color = LevelColor::Rgb(0x8d99ae);
    /// False: not drawn, and tagged "invisible", so projectiles pass through it.
    bool visible = true;
    /// True: tagged "passable", so projectiles pass through it (the hero and enemies still do not).
    bool passable = false;

    bool operator==(const LevelWall&) const = default;
};
