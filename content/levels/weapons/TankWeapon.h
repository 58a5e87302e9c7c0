#pragma once
// The tank of a "Tank" pad, for a while: a hull on two tracks with a turret of two barrels
// ("TankCharacter", "TopTank", the muzzles "LeftGunPos" and "RightGunPos" with their aim markers
// "LeftTargetPos" and "RightTargetPos"), no animator, and its TankController on the turret. It drives,
// turns and fires by itself, runs down every enemy that reaches it, and gives back the weapon held
// before it when its time is up. The column goes where the machine gun's does ("MachineGunStack").
#include <string_view>

#include "content/levels/LevelField.h"
#include "content/levels/weapons/HeroBuild.h"
#include "content/levels/weapons/WeaponModelBox.h"
#include "engine/GameObject.h"
#include "game/bot/BotWeapon.h"
#include "game/level/Hero.h"
#include "game/weapons/ShootController.h"

struct TankWeapon {
    static constexpr Hero::WeaponType Id = Hero::WeaponType::Tank;
    static constexpr std::string_view Name = "Tank";
    static constexpr BotWeapon Bot{.rank = 0, .beatsBosses = true, .rams = true};
    /// Hull, turret, gun.
    static constexpr WeaponModelBox PadModel[] = {
        {{0.f, -0.1f, 0.f}, {0.9f, 0.3f, 1.2f}, {0.4f, 0.47f, 0.25f, 1.f}},
        {{0.f, 0.15f, -0.05f}, {0.55f, 0.25f, 0.55f}, {0.4f, 0.47f, 0.25f, 1.f}},
        {{0.f, 0.15f, 0.5f}, {0.1f, 0.1f, 0.6f}, {0.3f, 0.32f, 0.35f, 1.f}},
    };
    static constexpr LevelField TuningField = LevelField("tank").Means(
        "The tank of a `\"Tank\"` pad; see [gun, machineGun and tank](#gun-machinegun-and-tank).");

    static void BuildBody(HeroBuild& build);
    static void Arm(engine::GameObject& hero, ShootController& shoot);
};
