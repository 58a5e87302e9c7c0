#pragma once
// Builds a piece of ground: a drawn, navigation-static box with a solid collider, named by its id or
// "Ground".
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelGround.h"

class LevelGroundTemplate {
public:
    static void Build(const LevelGround& ground, const LevelBuild& build);
};
