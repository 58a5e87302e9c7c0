#pragma once
// Builds a wall: a navigation-static box with a solid collider, named by its id or "Wall"; tagged
// "passable" when projectiles pass it, and "invisible" (not drawn) when it is not visible. A drawn wall
// wears a coping: a lighter slab along its top ("cap"), a little wider than the wall, drawn only.
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelWall.h"

class LevelWallTemplate {
public:
    /// Height of the coping, and how far it overhangs the wall on each side. [Units: wu]
    static constexpr float CapHeight = 0.14f;
    static constexpr float CapOverhang = 0.06f;

    static void Build(const LevelWall& wall, const LevelBuild& build);
};
