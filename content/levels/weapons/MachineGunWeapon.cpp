/*
 * Builds the machine gun's body and puts its controller on it. The two steps meet only through
 * node names: Arm looks up the character, gun and muzzle that BuildBody creates, so a name changed
 * in one must change in the other. When the character is not found, Arm adds no weapon.
 */
#include "content/levels/weapons/MachineGunWeapon.h"

#include "content/levels/weapons/HeroParts.h"
#include "content/levels/weapons/VoxelBody.h"
#include "game/player/HeroBody.h"
#include "game/player/IKControl.h"
#include "game/weapons/MachineGunController.h"

namespace {

constexpr VoxelBody::Palette MachineGunPalette{
    {1.f, 0.8f, 0.62f, 1.f}, {0.3f, 0.6f, 0.25f, 1.f}, {0.25f, 0.3f, 0.2f, 1.f}, {0.9f, 0.75f, 0.3f, 1.f}};

constexpr HeroBody::Motions Motions{
    .idle = {"MGShootIdle", "MGIdle"}, .run = {"MGShootRun", "MGRun"}, .runBack = {"MGShootBack", "MGRunBack"}};

}  // namespace

void MachineGunWeapon::BuildBody(HeroBuild& build) {
    engine::GameObject& body = VoxelBody::CarriedBody(
        build, Id, "MachineGunCharacter", MachineGunPalette, Motions, 1.5f, "MachineGunStack",
        [](const VoxelBody::Skeleton& s) {
            engine::Transform& weapon = VoxelBody::Node("Weapon", *s.spine, {0.05f, 0.22f, 0.3f}).transform();
            engine::GameObject& gun =
                VoxelBody::Box("MachineGun", weapon, {0.f, 0.f, 0.2f}, {0.16f, 0.18f, 0.7f}, VoxelBody::GunMetal);
            VoxelBody::Box("MachineGunBarrel", gun.transform(), {0.f, 0.02f, 0.5f}, {0.06f, 0.06f, 0.35f},
                           VoxelBody::Dark);
            // The barrel is centred 0.5 ahead of the gun and is 0.35 long, so it ends at 0.675;
            // the muzzle at 0.7 lies just beyond its tip.
            VoxelBody::Node("MachineGunMuzzle", gun.transform(), {0.f, 0.02f, 0.7f});
        });
    // Beside the hero's controller (so that it is awake from the start), driving this body.
    build.root.AddComponent<IKControl>().animator = *body.GetComponent<engine::Animator>();
}

void MachineGunWeapon::Arm(engine::GameObject& hero, ShootController& shoot) {
    if (auto* gun = HeroParts::AddBodyWeapon<MachineGunController>(hero, Id, "MachineGunCharacter", "MachineGun",
                                                                   "MachineGunMuzzle"))
        shoot.weapons.emplace_back(gun);
}
