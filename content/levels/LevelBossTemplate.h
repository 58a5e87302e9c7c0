#pragma once
// Builds a boss in the level's group of bosses: an enemy (LevelEnemyTemplate) named by its id or "Boss",
// in the boss colour, with the `Boss` marker.
#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBuild.h"

class LevelBossTemplate {
public:
    static constexpr LevelBuild::Group Under = LevelBuild::Group::Bosses;

    static void Build(const LevelBoss& boss, const LevelBuild& build);
};
