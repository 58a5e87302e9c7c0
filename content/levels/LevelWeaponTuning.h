#pragma once
// A level's tuning of one weapon that aims by itself (the hand guns, the machine gun, the tank): its
// range and its time between shots. A field left out keeps the weapon as the hero is built with it.
#include <optional>
#include <string_view>

#include "content/levels/LevelField.h"

struct LevelWeaponTuning {
    static constexpr std::string_view TypeName = "object";
    /// What every such weapon is built with. [Units: wu, s]
    static constexpr float DefaultRange = 3.f;
    static constexpr float DefaultReload = 0.3f;

    /// [Units: wu]
    std::optional<float> gunRange;
    /// [Units: s]
    std::optional<float> reloadTime;

    template <class V>
    void Fields(V& v) {
        v(LevelField("gunRange")
              .Units()
              .AboveZero()
              .Means("It fires at the nearest enemy nearer than this (`gunRange`); `3` when left out."),
          gunRange);
        v(LevelField("reloadTime")
              .Seconds()
              .AboveZero()
              .Means("Time between its shots (`reloadTime`); `0.3` when left out."),
          reloadTime);
    }

    float Range() const { return gunRange.value_or(DefaultRange); }

    bool operator==(const LevelWeaponTuning&) const = default;
};
