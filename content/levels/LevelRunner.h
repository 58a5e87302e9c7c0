#pragma once
// A runner: a small, fast enemy with little health that comes in packs. It stands until the hero comes
// near, then sprints at him (a call as it sets off tells the player it is coming); one bullet
// usually ends it, and it drops only a few pixels. Built as an ordinary enemy (it joins the level's
// group of enemies, tagged "enemies") with its own lean body and colour (LevelRunnerTemplate).
#include <string>
#include <string_view>

#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelRunner {
    static constexpr std::string_view Kind = "runner";
    /// Its size against an ordinary enemy's; it reaches as far as its size.
    static constexpr float Scale = 0.9f;
    static constexpr float Reach = 0.45f;
    /// Knock-back of a hit it survives: light, so it flies further. [Units: wu]
    static constexpr float KnockBack = 0.5f;

    /// Object name in the level; empty: none given.
    std::string id;
    engine::Vec3 position{0.f};
    float facing = 180.f;
    int health = 1;
    int pixelPerEnemy = 3;
    float distanceToActive = 9.f;
    /// [Units: wu/s]
    float speed = 4.5f;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Where its feet stand; must lie over ground."), position);
        v(LevelField("facing").Degrees().Means("The way it looks: by default back towards the start."), facing);
        v(LevelField("health").From(1, 2).Means("Hits it takes to destroy."), health);
        v(LevelField("pixelPerEnemy").From(0, 10).Means("Pixel pieces it drops when destroyed."), pixelPerEnemy);
        v(LevelField("distanceToActive")
              .Units()
              .From(2, 16)
              .Means("It sprints at the hero once he is nearer than this; a pack woken together comes together."),
          distanceToActive);
        v(LevelField("speed")
              .Units()
              .From(3.5f, 5.5f)
              .Means("How fast it runs, in units a second: always below the hero's 6, so he can back away while he "
                     "shoots."),
          speed);
    }
    /// It must stand over ground.
    void Check(LevelRecordReader& check);
    /// The enemy it is built as: its fields, with a runner's size, reach and knock-back.
    LevelEnemy AsEnemy() const;

    bool operator==(const LevelRunner&) const = default;
};
