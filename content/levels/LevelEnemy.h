#pragma once
// An enemy or a boss standing in the level (tagged "enemies"), with the fields a designer may change
// per enemy; the defaults are the enemy template's.
#include <string>

#include "engine/Math.h"

struct LevelEnemy {
    /// Object name in the level; empty: none given.
    std::string id;
    /// Where its feet stand. [Units: wu]
    engine::Vec3 position{0.f};
    /// The way it looks, a turn about +Y from +Z. [Units: degrees] 180 looks back along -Z.
    float facing = 180.f;
    /// Uniform scale of the enemy's object; a surviving hit shrinks it. [Limit: > 0]
    float scale = 1.f;
    /// Hits it takes to destroy. [Limit: >= 1]
    int health = 1;
    /// Pixel pieces it drops when destroyed. [Limit: >= 0]
    int pixelPerEnemy = 10;
    /// It chases the hero while he is nearer than this. [Units: wu] [Limit: > 0]
    float distanceToActive = 10.f;
    /// Nearer than this, it reaches the hero. [Units: wu] [Limit: > 0, below distanceToActive]
    float enemyAttackDistance = 0.5f;
    /// Knock-back of a hit that it survives. [Units: wu] [Limit: >= 0]
    float bossAttackedBackDistance = 0.2f;
    /// Scale factor of a hit that it survives. [Limit: > 0]
    float bossAttackedScaled = 0.8f;

    bool operator==(const LevelEnemy&) const = default;
};
