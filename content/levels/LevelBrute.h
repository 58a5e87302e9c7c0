#pragma once
// A brute: a big, slow enemy that takes many hits and shrugs each one off, neither pushed back nor
// shrunk nor stopped, so the hero must keep backing away while his weapons work on it. Its stomp as it
// wakes tells the player it is coming. Built as an ordinary enemy (in the level's group of enemies,
// tagged "enemies") with its own broad body and colour (LevelBruteTemplate). Meet it with more than the
// hand guns: a machine gun or a rocket launcher.
#include <string>
#include <string_view>

#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelBrute {
    static constexpr std::string_view Kind = "brute";

    /// Object name in the level; empty: none given.
    std::string id;
    engine::Vec3 position{0.f};
    float facing = 180.f;
    float scale = 1.4f;
    int health = 6;
    int pixelPerEnemy = 15;
    float distanceToActive = 9.f;
    float enemyAttackDistance = 0.8f;
    /// [Units: wu/s]
    float speed = 2.5f;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Where its feet stand; must lie over ground."), position);
        v(LevelField("facing").Degrees().Means("The way it looks: by default back towards the start."), facing);
        v(LevelField("scale").From(1.f, 2.f).Means("Size against an ordinary enemy's."), scale);
        v(LevelField("health").From(2, 20).Means("Hits it takes to destroy; no hit pushes it back or shrinks it."),
          health);
        v(LevelField("pixelPerEnemy").From(0, 40).Means("Pixel pieces it drops when destroyed."), pixelPerEnemy);
        v(LevelField("distanceToActive").Units().From(2, 16).Means("It walks at the hero once he is nearer than this."),
          distanceToActive);
        v(LevelField("enemyAttackDistance")
              .Units()
              .From(0.5f, 1.5f)
              .Means("Nearer than this it reaches the hero; keep it about 0.6 × `scale`."),
          enemyAttackDistance);
        v(LevelField("speed")
              .Units()
              .From(1.5f, 3.5f)
              .Means("How fast it walks, in units a second (the hero runs at 6)."),
          speed);
    }
    /// It must stand over ground.
    void Check(LevelRecordReader& check);
    /// The enemy it is built as: its fields, with no knock-back and no shrink.
    LevelEnemy AsEnemy() const;

    bool operator==(const LevelBrute&) const = default;
};
