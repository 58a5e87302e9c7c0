#pragma once
// Builds an enemy in the level's group of ordinary enemies: an object named by its id or "Enemy",
// tagged "enemies", with a tall trigger volume, a voxel body ("Hips", "Spine", "Head", "ArmL", "ArmR",
// "LegL", "LegR"), its navigation agent, animator and `EnemyNavMesh` with the file's values, a `HitFlash`, and a
// LevelMarker holding them. Bosses are built the same way (LevelBossTemplate).
#include <string>
#include <string_view>

#include "content/levels/LevelBuild.h"
#include "content/levels/LevelEnemy.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class EnemyNavMesh;

class LevelEnemyTemplate {
public:
    /// The voxel bodies enemies are built with: the same bones, in other proportions, so that every
    /// kind reads apart at a glance and the shared animations fit all of them.
    enum class Body { Ordinary, Lean, Broad };
    /// Adds the movement role of a kind of enemy to its object.
    using AddRole = EnemyNavMesh& (*)(engine::GameObject& object);

    static constexpr LevelBuild::Group Under = LevelBuild::Group::Enemies;
    /// Extent of an enemy's trigger volume at scale 1, standing on its feet. [Units: wu] Much taller
    /// than the body: hits shrink an enemy down to a fifth of its size, and the bullets, which fly level
    /// at the height of the hero's guns, must still find it.
    static constexpr engine::Vec3 EnemySize{0.8f, 8.f, 0.8f};

    static void Build(const LevelEnemy& enemy, const LevelBuild& build);
    /// The enemy's object under `parent`: named by its id or `fallback`, its marker of kind `kind`, its
    /// `body` in `skin`, and the movement role `role` adds (an EnemyNavMesh when none).
    static engine::GameObject& Make(const LevelEnemy& enemy, engine::Transform& parent, std::string_view kind,
                                    const std::string& fallback, engine::Color skin, Body body = Body::Ordinary,
                                    AddRole role = nullptr);
};
