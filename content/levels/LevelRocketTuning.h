#pragma once
// A level's tuning of the rocket launcher: its range and time between shots, as the other weapons, and
// the radius of the area damage that a bullet ending on something sets off while the hero holds it. A
// field left out keeps the weapon as the hero is built with it.
#include <optional>

#include "content/levels/LevelField.h"
#include "content/levels/LevelWeaponTuning.h"

struct LevelRocketTuning : LevelWeaponTuning {
    /// The radius the hero's rocket launcher is built with (RocketWeapon), which a level that leaves the
    /// field out keeps. [Units: wu]
    static constexpr float DefaultBlastRadius = 2.f;

    /// [Units: wu]
    std::optional<float> rocketDameRange;

    template <class V>
    void Fields(V& v) {
        LevelWeaponTuning::Fields(v);
        v(LevelField("rocketDameRange")
              .Units()
              .ZeroOrMore()
              .Means("Radius of the blast where a shot ends: every enemy this near or nearer takes one hit "
                     "(`ShootController::rocketDameRange`); `2` when left out."),
          rocketDameRange);
    }

    bool operator==(const LevelRocketTuning&) const = default;
};
