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
    VoxelBody::Skeleton s;
    engine::GameObject& body = VoxelBody::Body("RocketCharacter", build.root.transform(), RocketPalette,
                                               VoxelBody::Controller({{"RocketIdle", "CarryIdle"},
                                                                      {"RocketShootIdle", "Shoot", 0.5f},
                                                                      {"RocketRun", "CarryRun"},
                                                                      {"RocketShootRun", "ShootRun"},
                                                                      {"RocketRunBack", "CarryRunBack"},
                                                                      {"RocketShootBack", "ShootRunBack"}}),
                                               s);
    engine::Transform& weapon = VoxelBody::Node("Weapon", *s.spine, {0.26f, 0.6f, 0.f}).transform();
    engine::GameObject& tube =
        VoxelBody::Box("RocketLauncher", weapon, {0.f, 0.08f, 0.1f}, {0.2f, 0.2f, 1.f}, {0.3f, 0.4f, 0.25f, 1.f});
    VoxelBody::Box("RocketLauncherSight", tube.transform(), {-0.13f, 0.05f, 0.1f}, {0.06f, 0.1f, 0.16f},
                   VoxelBody::Dark);
    VoxelBody::Node("RocketMuzzle", tube.transform(), {0.f, 0.f, 0.52f});
    engine::Transform& stack = VoxelBody::Node("RocketStack", body.transform(), VoxelBody::StackOnBack).transform();
    build.hero.bodies.push_back({.weaponType = Id,
                                 .style = HeroBody::Style::Carried,
                                 .motions = Motions,
                                 .character = body,
                                 .animator = *body.GetComponent<engine::Animator>(),
                                 .stack = stack});
}

void RocketWeapon::Arm(engine::GameObject& hero, ShootController& shoot) {
    shoot.rocketDameRange = LevelRocketTuning::DefaultBlastRadius;
    if (auto* rocket =
            HeroParts::AddBodyWeapon<RocketController>(hero, Id, "RocketCharacter", "RocketLauncher", "RocketMuzzle"))
        shoot.weapons.emplace_back(rocket);
}

void RocketWeapon::Tune(const LevelRocketTuning& tuning, WeaponTuning& into) {
    if (!tuning.rocketDameRange) return;
    into.extras.push_back(
        [radius = *tuning.rocketDameRange](ShootController& shoot) { shoot.rocketDameRange = radius; });
}
