#pragma once
// The rocket launcher of a "Rocket" pad: a person in a red shirt with a tube on the right shoulder
// ("RocketCharacter", its muzzle "RocketMuzzle", the column on "RocketStack"), carried in both hands, and
// its RocketController on that body. While the hero holds it every shot that ends on something blasts
// (the shoot controller's rocketDameRange, 2 units unless the level tunes it). It beats bosses and is
// the strongest weapon a pad sells for good.
#include <string_view>

#include "content/levels/LevelField.h"
#include "content/levels/LevelRocketTuning.h"
#include "content/levels/weapons/HeroBuild.h"
#include "content/levels/weapons/WeaponModelBox.h"
#include "engine/GameObject.h"
#include "game/bot/BotWeapon.h"
#include "game/level/Hero.h"
#include "game/player/WeaponTuning.h"
#include "game/weapons/ShootController.h"

struct RocketWeapon {
    static constexpr Hero::WeaponType Id = Hero::WeaponType::Rocket;
    static constexpr std::string_view Name = "Rocket";
    static constexpr BotWeapon Bot{.rank = 2, .beatsBosses = true};
    /// A launch tube with a rocket in its mouth, and a grip.
    static constexpr WeaponModelBox PadModel[] = {
        {{0.f, 0.f, 0.f}, {0.3f, 0.3f, 1.1f}, {0.4f, 0.47f, 0.25f, 1.f}},
        {{0.f, 0.f, 0.6f}, {0.22f, 0.22f, 0.2f}, {0.85f, 0.25f, 0.2f, 1.f}},
        {{0.f, -0.25f, -0.1f}, {0.1f, 0.25f, 0.12f}, {0.3f, 0.32f, 0.35f, 1.f}},
    };
    static constexpr LevelField TuningField =
        LevelField("rocket").Means("The rocket launcher of a `\"Rocket\"` pad; see [rocket](#rocket).");
    using Tuning = LevelRocketTuning;

    static void BuildBody(HeroBuild& build);
    static void Arm(engine::GameObject& hero, ShootController& shoot);
    /// The blast radius, when the level gives one.
    static void Tune(const LevelRocketTuning& tuning, WeaponTuning& into);
};
