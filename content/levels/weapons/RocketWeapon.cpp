/*
 * Builds the rocket launcher's body, arms the hero with its controller and lets a level change the
 * blast radius. Arm finds the body by the node names BuildBody gives it and writes the default
 * radius. Tune only queues a function that overwrites that radius, so it has to run after Arm or
 * the default would win.
 */
#include "content/levels/weapons/RocketWeapon.h"

#include "content/levels/weapons/HeroParts.h"
#include "content/levels/weapons/VoxelBody.h"
#include "game/player/HeroBody.h"
#include "game/weapons/RocketController.h"

namespace {

constexpr VoxelBody::Palette RocketPalette{
    {1.f, 0.8f, 0.62f, 1.f}, {0.85f, 0.25f, 0.2f, 1.f}, {0.3f, 0.25f, 0.2f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f}};

constexpr HeroBody::Motions Motions{.idle = {"RocketShootIdle", "RocketIdle"},
                                    .run = {"RocketShootRun", "RocketRun"},
                                    .runBack = {"RocketShootBack", "RocketRunBack"}};

}  // namespace

void RocketWeapon::BuildBody(HeroBuild& build) {
    VoxelBody::CarriedBody(
        build, Id, "RocketCharacter", RocketPalette, Motions, 0.5f, "RocketStack", [](const VoxelBody::Skeleton& s) {
            engine::Transform& weapon = VoxelBody::Node("Weapon", *s.spine, {0.26f, 0.6f, 0.f}).transform();
            engine::GameObject& tube = VoxelBody::Box("RocketLauncher", weapon, {0.f, 0.08f, 0.1f}, {0.2f, 0.2f, 1.f},
                                                      {0.3f, 0.4f, 0.25f, 1.f});
            VoxelBody::Box("RocketLauncherSight", tube.transform(), {-0.13f, 0.05f, 0.1f}, {0.06f, 0.1f, 0.16f},
                           VoxelBody::Dark);
            // The tube is 1 long about its centre and ends at 0.5, so the muzzle at 0.52 is just
            // outside it.
            VoxelBody::Node("RocketMuzzle", tube.transform(), {0.f, 0.f, 0.52f});
        });
}

void RocketWeapon::Arm(engine::GameObject& hero, ShootController& shoot) {
    // Set before the body is looked up, so the default holds even when no rocket controller is
    // added.
    shoot.rocketDameRange = LevelRocketTuning::DefaultBlastRadius;
    if (auto* rocket =
            HeroParts::AddBodyWeapon<RocketController>(hero, Id, "RocketCharacter", "RocketLauncher", "RocketMuzzle"))
        shoot.weapons.emplace_back(rocket);
}

void RocketWeapon::Tune(const LevelRocketTuning& tuning, WeaponTuning& into) {
    if (!tuning.rocketDameRange) return;
    // The radius is captured by value, so the queued function does not need `tuning` to outlive
    // this call.
    into.extras.push_back(
        [radius = *tuning.rocketDameRange](ShootController& shoot) { shoot.rocketDameRange = radius; });
}
