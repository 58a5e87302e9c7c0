#pragma once
// A level's tuning of the bullets that every weapon fires: how fast and how long they fly. A field left
// out keeps the bullet as its template makes it.
#include <optional>
#include <string_view>

#include "content/levels/LevelField.h"

struct LevelBulletTuning {
    static constexpr std::string_view TypeName = "object";
    /// What the bullet template is made with. [Units: wu/s, s]
    static constexpr float DefaultSpeed = 10.f;
    static constexpr float DefaultLifeTime = 0.5f;

    /// [Units: wu/s]
    std::optional<float> speed;
    /// [Units: s]
    std::optional<float> lifeTime;

    template <class V>
    void Fields(V& v) {
        v(LevelField("speed").AboveZero().Means("Units a bullet flies in a second (`speed`); `10` when left out."),
          speed);
        v(LevelField("lifeTime")
              .Seconds()
              .AboveZero()
              .Means("How long a bullet flies before it ends (`lifeTime`); `0.5` when left out."),
          lifeTime);
    }

    /// How far a bullet fired level flies before it ends. [Units: wu]
    float Flight() const { return speed.value_or(DefaultSpeed) * lifeTime.value_or(DefaultLifeTime); }

    bool operator==(const LevelBulletTuning&) const = default;
};
