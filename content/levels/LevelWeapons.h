#pragma once
// The level's tuning of the hero's weapons (the file's "weapons"): range and reload of the hand guns,
// the rocket launcher, the machine gun and the tank, the rocket's blast radius, and the speed and flight
// time of the bullets they all fire. It holds for the whole level, whichever pad the hero pays: each
// weapon is one object on the hero, and every weapon fires the same bullets. A field left out keeps the
// weapon as the hero is built with it, so a level without "weapons" plays as before.
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelBulletTuning.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelProblem.h"
#include "content/levels/LevelRocketTuning.h"
#include "content/levels/LevelWeaponTuning.h"

struct LevelWeapons {
    static constexpr std::string_view TypeName = "object";

    LevelWeaponTuning gun;
    LevelRocketTuning rocket;
    LevelWeaponTuning machineGun;
    LevelWeaponTuning tank;
    LevelBulletTuning bullet;

    template <class V>
    void Fields(V& v) {
        v(LevelField("gun").Means(
              "The hand guns the hero starts with; see [gun, machineGun and tank](#gun-machinegun-and-tank)."),
          gun);
        v(LevelField("rocket").Means("The rocket launcher of a `\"Rocket\"` pad; see [rocket](#rocket)."), rocket);
        v(LevelField("machineGun")
              .Means("The machine gun of a `\"MachineGun\"` pad; see [gun, machineGun and "
                     "tank](#gun-machinegun-and-tank)."),
          machineGun);
        v(LevelField("tank").Means(
              "The tank of a `\"Tank\"` pad; see [gun, machineGun and tank](#gun-machinegun-and-tank)."),
          tank);
        v(LevelField("bullet").Means("The bullets every weapon fires; see [bullet](#bullet)."), bullet);
    }

    /// Whether the level tunes anything at all.
    bool Any() const { return *this != LevelWeapons{}; }
    /// What the level may get wrong in play: a weapon that reaches further than its bullets fly fires at
    /// enemies it never hits. One warning per such weapon, on "weapons.<weapon>.gunRange".
    void Warn(std::vector<LevelProblem>& warnings) const;

    bool operator==(const LevelWeapons&) const = default;
};
