#pragma once
// Builds a brute in the level's group of ordinary enemies: an enemy (LevelEnemyTemplate) named by its id
// or "Brute", with a broad body in dark slate, and the `Brute` role that shrugs off every hit.
#include "content/levels/LevelBrute.h"
#include "content/levels/LevelBuild.h"

class LevelBruteTemplate {
public:
    static constexpr LevelBuild::Group Under = LevelBuild::Group::Enemies;

    static void Build(const LevelBrute& brute, const LevelBuild& build);
};
