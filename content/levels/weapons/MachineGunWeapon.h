#pragma once
// The machine gun of a "MachineGun" pad: a person in a green shirt with a long gun held in front of the
// belly ("MachineGunCharacter", its muzzle "MachineGunMuzzle", the column on "MachineGunStack"), carried
// in both hands, and its MachineGunController on that body. The hero's IKControl drives this body. It
// beats bosses, more slowly than the rocket launcher.
#include <string_view>

#include "content/levels/LevelField.h"
#include "content/levels/weapons/HeroBuild.h"
#include "content/levels/weapons/WeaponModelBox.h"
#include "engine/GameObject.h"
#include "game/bot/BotWeapon.h"
#include "game/level/Hero.h"
#include "game/weapons/ShootController.h"

struct MachineGunWeapon {
    static constexpr Hero::WeaponType Id = Hero::WeaponType::MachineGun;
    static constexpr std::string_view Name = "MachineGun";
    static constexpr BotWeapon Bot{.rank = 1, .beatsBosses = true};
    /// Body, long barrel, magazine.
    static constexpr WeaponModelBox PadModel[] = {
        {{0.f, 0.f, 0.f}, {0.25f, 0.3f, 0.7f}, {0.3f, 0.32f, 0.35f, 1.f}},
        {{0.f, 0.05f, 0.6f}, {0.1f, 0.1f, 0.6f}, {0.3f, 0.32f, 0.35f, 1.f}},
        {{0.f, -0.28f, 0.1f}, {0.14f, 0.3f, 0.16f}, {0.4f, 0.47f, 0.25f, 1.f}},
    };
    static constexpr LevelField TuningField =
        LevelField("machineGun")
            .Means(
                "The machine gun of a `\"MachineGun\"` pad; see [gun, machineGun and tank](#gun-machinegun-and-tank).");

    static void BuildBody(HeroBuild& build);
    static void Arm(engine::GameObject& hero, ShootController& shoot);
};
