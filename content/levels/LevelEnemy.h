#pragma once
// An enemy standing in the level (tagged "enemies"), in the level's group of ordinary enemies, with the
// fields a designer may change per enemy; the defaults are the enemy template's. A boss (LevelBoss) has
// the same fields.
#include <string>
#include <string_view>

#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelEnemy {
    static constexpr std::string_view Kind = "enemy";

    /// Object name in the level; empty: none given.
    std::string id;
    /// Where its feet stand. [Units: wu]
    engine::Vec3 position{0.f};
    /// A turn about +Y from +Z. [Units: degrees]
    float facing = 180.f;
    /// Uniform scale of the enemy's object; a surviving hit shrinks it.
    float scale = 1.f;
    int health = 1;
    int pixelPerEnemy = 10;
    float distanceToActive = 10.f;
    float enemyAttackDistance = 0.5f;
    float bossAttackedBackDistance = 0.2f;
    float bossAttackedScaled = 0.8f;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Where its feet stand; must lie over ground."), position);
        v(LevelField("facing").Degrees().Means("The way it looks: by default back towards the start."), facing);
        v(LevelField("scale").AboveZero().Means("Size of the enemy."), scale);
        v(LevelField("health").OneOrMore().Means("Hits it takes to destroy."), health);
        v(LevelField("pixelPerEnemy").ZeroOrMore().Means("Pixel pieces it drops when destroyed."), pixelPerEnemy);
        v(LevelField("distanceToActive").Units().AboveZero().Means("It chases the hero while he is nearer than this."),
          distanceToActive);
        v(LevelField("enemyAttackDistance")
              .Units()
              .AboveZero()
              .Means("Nearer than this it reaches the hero; must be below `distanceToActive`."),
          enemyAttackDistance);
        v(LevelField("bossAttackedBackDistance").Units().ZeroOrMore().Means("Knock-back of a hit it survives."),
          bossAttackedBackDistance);
        v(LevelField("bossAttackedScaled")
              .AboveZero()
              .Means("Scale factor of a hit it survives (it stops shrinking at 0.2)."),
          bossAttackedScaled);
    }
    /// It must stand over ground, and reach the hero only nearer than it starts to run.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelEnemy&) const = default;
};
