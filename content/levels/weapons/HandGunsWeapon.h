#pragma once
// The hand guns the hero starts with: a person in a blue shirt with a gun in each hand ("GunCharacter",
// under the model node), whose arms aim at the two aim points while the guns fire, and whose back holds
// the column's home node ("StackAnchor"). Each gun is a GunController ("LeftGun", "RightGun") with its
// muzzle, its shoulder (where its range is measured from) and its resting aim point. No pad sells them.
#include <string_view>

#include "content/levels/LevelField.h"
#include "content/levels/weapons/HeroBuild.h"
#include "engine/GameObject.h"
#include "game/bot/BotWeapon.h"
#include "game/level/Hero.h"
#include "game/weapons/ShootController.h"

struct HandGunsWeapon {
    static constexpr Hero::WeaponType Id = Hero::WeaponType::Gun;
    static constexpr std::string_view Name = "Gun";
    static constexpr bool OnPads = false;
    static constexpr BotWeapon Bot{.rank = 0, .beatsBosses = false};
    static constexpr LevelField TuningField = LevelField("gun").Means(
        "The hand guns the hero starts with; see [gun, machineGun and tank](#gun-machinegun-and-tank).");

    static void BuildBody(HeroBuild& build);
    static void Arm(engine::GameObject& hero, ShootController& shoot);
};
