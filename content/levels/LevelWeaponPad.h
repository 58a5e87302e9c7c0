#pragma once
// A weapon pad (`ItemsUnlock`): the hero stands on it to pay its price in cubes, one by one, and then
// turns into the pad's weapon. Its contact object is tagged "items".
#include <span>
#include <string>
#include <string_view>

#include "content/levels/LevelChoice.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"
#include "game/level/Hero.h"

class LevelRecordReader;

struct LevelWeaponPad {
    using Weapon = Hero::WeaponType;

    static constexpr std::string_view Kind = "weaponPad";
    /// The weapons a pad can unlock, as level files name them: the registered weapons that pads sell
    /// (WeaponKinds; the hand guns are no pad weapon).
    static std::span<const LevelChoice<Weapon>> Weapons();

    /// Object name in the level; empty: none given.
    std::string id;
    engine::Vec3 position{0.f};
    float facing = 0.f;
    Weapon weaponType = Weapon::Rocket;
    /// `unlockRequire`; a price of 0 still takes one cube.
    int price = 3;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Centre of the pad on the ground; must lie over ground."), position);
        v(LevelField("facing").Degrees().Means("Turn of the pad."), facing);
        v(LevelField("weaponType").Required().Means("The weapon the hero turns into:"), weaponType, Weapons());
        v(LevelField("price").ZeroOrMore().Means("Starting price in cubes (`unlockRequire`). A pad always takes at "
                                                 "least one cube, so 0 costs as much as 1."),
          price);
    }
    /// The pad must lie over ground.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelWeaponPad&) const = default;
};
