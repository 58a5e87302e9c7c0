#pragma once
// Builds a wall: a navigation-static box with a solid collider, named by its id or "Wall"; tagged
// "passable" when projectiles pass it, and "invisible" (not drawn) when it is not visible.
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelWall.h"

class LevelWallTemplate {
public:
    static void Build(const LevelWall& wall, const LevelBuild& build);
};
