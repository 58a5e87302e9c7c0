#pragma once
// A weapon pad (`ItemsUnlock`): the hero stands on it to pay its price in cubes, one by one, and then
// turns into the pad's weapon. Its contact object is tagged "items".
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "game/level/Hero.h"

struct LevelWeaponPad {
    using Weapon = Hero::WeaponType;

    /// Object name in the level; empty: none given.
    std::string id;
    /// Centre of the pad on the ground. [Units: wu]
    engine::Vec3 position{0.f};
    /// A turn about +Y from +Z. [Units: degrees]
    float facing = 0.f;
    Weapon weaponType = Weapon::Rocket;
    /// Starting price in cubes (`unlockRequire`). [Limit: >= 0] A price of 0 still takes one cube.
    int price = 3;

    /// "Rocket", "MachineGun" or "Tank": the weapons a pad can unlock, as level files name them.
    static std::string_view NameOf(Weapon weapon);
    /// The pad weapon of that exact name; nothing for any other text (the hand guns are no pad weapon).
    static std::optional<Weapon> Named(std::string_view name);

    bool operator==(const LevelWeaponPad&) const = default;
};
