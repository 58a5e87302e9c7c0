#pragma once
// Builds a piece of ground: a drawn, navigation-static box with a solid collider, named by its id or
// "Ground", its top laid with tiles.
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelGround.h"

class LevelGroundTemplate {
public:
    /// Side of the tiles on the ground's top. [Units: wu]
    static constexpr float TileSize = 1.f;

    static void Build(const LevelGround& ground, const LevelBuild& build);
};
