#include "content/levels/weapons/TankWeapon.h"

#include "content/levels/weapons/HeroParts.h"
#include "content/levels/weapons/VoxelBody.h"
#include "game/player/HeroBody.h"
#include "game/player/PlayerController.h"
#include "game/player/TankController.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

/// One barrel of the turret at `side`, its muzzle at the tip and its aim marker two units ahead of it,
/// so that the line from muzzle to marker is the barrel's fixed aim line.
void Barrel(Transform& turret, float side, const char* barrel, const char* muzzle, const char* marker) {
    VoxelBody::Box(barrel, turret, {0.18f * side, 0.02f, 0.8f}, {0.1f, 0.1f, 0.8f}, VoxelBody::Dark);
    VoxelBody::Node(muzzle, turret, {0.18f * side, 0.02f, 1.22f});
    VoxelBody::Node(marker, turret, {0.18f * side, 0.02f, 3.22f});
}

// NOTE: the tank controller turns the turret's forward away from its target, so the turret's front is
// its -Z: the barrels with their muzzles and aim markers are turned round to point that way.
void TurnBarrelsRound(GameObject& hero) {
    for (const char* name :
         {"LeftBarrel", "RightBarrel", "LeftGunPos", "RightGunPos", "LeftTargetPos", "RightTargetPos"}) {
        Transform* part = HeroParts::Find(hero.transform(), name);
        if (!part) continue;
        Vec3 at = part->localPosition();
        at.z = -at.z;
        part->SetLocalPosition(at);
    }
}

}  // namespace

void TankWeapon::BuildBody(HeroBuild& build) {
    GameObject& tank = VoxelBody::Node("TankCharacter", build.root.transform(), Vec3(0.f));
    const engine::Color olive{0.4f, 0.45f, 0.25f, 1.f};
    VoxelBody::Box("Hull", tank.transform(), {0.f, 0.45f, 0.f}, {1.3f, 0.5f, 1.7f}, olive);
    VoxelBody::Box("TrackL", tank.transform(), {-0.75f, 0.2f, 0.f}, {0.3f, 0.4f, 1.9f}, VoxelBody::Dark);
    VoxelBody::Box("TrackR", tank.transform(), {0.75f, 0.2f, 0.f}, {0.3f, 0.4f, 1.9f}, VoxelBody::Dark);
    GameObject& turret =
        VoxelBody::Box("TopTank", tank.transform(), {0.f, 0.88f, 0.f}, {0.8f, 0.36f, 0.9f}, {0.34f, 0.38f, 0.21f, 1.f});
    Barrel(turret.transform(), -1.f, "LeftBarrel", "LeftGunPos", "LeftTargetPos");
    Barrel(turret.transform(), 1.f, "RightBarrel", "RightGunPos", "RightTargetPos");
    // As the game was first laid out, the tank draws the column where the machine gun does.
    build.hero.bodies.push_back({.weaponType = Id,
                                 .style = HeroBody::Style::Vehicle,
                                 .character = tank,
                                 .stack = HeroParts::Find(build.root.transform(), "MachineGunStack")});
}

void TankWeapon::Arm(GameObject& hero, ShootController& shoot) {
    Transform* body = HeroParts::Find(hero.transform(), "TankCharacter");
    Transform* turret = HeroParts::Find(hero.transform(), "TopTank");
    if (!body || !turret) return;
    TurnBarrelsRound(hero);
    auto& tank = turret->gameObject().AddComponent<TankController>();
    tank.weaponType = Id;
    PlayerController* player = hero.GetComponent<PlayerController>();
    tank.playerController = player;
    if (player) tank.joystick = player->joystick;
    tank.tankCharacter = body->gameObject();
    tank.topTank = turret->gameObject();
    tank.leftGunPos = HeroParts::Find(hero.transform(), "LeftGunPos");
    tank.leftTargetPos = HeroParts::Find(hero.transform(), "LeftTargetPos");
    tank.rightGunPos = HeroParts::Find(hero.transform(), "RightGunPos");
    tank.rightTargetPos = HeroParts::Find(hero.transform(), "RightTargetPos");
    shoot.weapons.emplace_back(tank);
}
