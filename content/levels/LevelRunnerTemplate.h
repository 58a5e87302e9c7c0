#pragma once
// Builds a runner in the level's group of ordinary enemies: an enemy (LevelEnemyTemplate) named by its
// id or "Runner", with a lean body in bright orange, and the `Runner` role that calls out as it sets off.
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelRunner.h"

class LevelRunnerTemplate {
public:
    static constexpr LevelBuild::Group Under = LevelBuild::Group::Enemies;

    static void Build(const LevelRunner& runner, const LevelBuild& build);
};
