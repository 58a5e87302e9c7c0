#include "content/levels/weapons/HandGunsWeapon.h"

#include <string>
#include <utility>

#include "content/levels/weapons/HeroParts.h"
#include "content/levels/weapons/VoxelBody.h"
#include "engine/TwoBoneIKConstraint.h"
#include "game/player/HeroBody.h"
#include "game/weapons/GunController.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

constexpr VoxelBody::Palette GunPalette{
    {1.f, 0.8f, 0.62f, 1.f}, {0.2f, 0.5f, 0.9f, 1.f}, {0.2f, 0.22f, 0.35f, 1.f}, {0.35f, 0.2f, 0.1f, 1.f}};
/// Where each hand gun's reference point and resting aim point sit on the hero's model, left gun
/// mirrored: at the shoulder, and one and a half units ahead of it. [Units: wu]
constexpr Vec3 GunShoulder{0.33f, 1.45f, 0.f};
constexpr Vec3 GunRest{0.33f, 1.45f, 1.5f};

constexpr HeroBody::Motions Motions{
    .idle = {"GunIdle", "GunIdle"}, .run = {"GunRun", "GunRun"}, .runBack = {"GunRunBack", "GunRunBack"}};

/// A hand gun held in `hand`, its barrel along the hanging hand's -Y, so that it points where the arm
/// points; the muzzle marks its tip.
void HandGun(const std::string& name, Transform& hand) {
    GameObject& gun = VoxelBody::Box(name, hand, {0.f, -0.14f, 0.04f}, {0.07f, 0.3f, 0.1f}, VoxelBody::GunMetal);
    VoxelBody::Box(name + "Grip", gun.transform(), {0.f, 0.1f, -0.07f}, {0.06f, 0.1f, 0.06f}, VoxelBody::Dark);
    VoxelBody::Node(name + "Muzzle", gun.transform(), {0.f, -0.16f, 0.f});
}

/// The hand gun on the node "<side>Gun"; `sign` -1 on the left, +1 on the right.
GunController* AddHandGun(GameObject& hero, Transform& model, const std::string& side, float sign) {
    Transform* gun = HeroParts::Find(hero.transform(), side + "Gun");
    Transform* target = HeroParts::Find(hero.transform(), side + "Target");
    if (!gun || !target) return nullptr;
    const Vec3 mirror(sign, 1.f, 1.f);
    auto& controller = gun->gameObject().AddComponent<GunController>();
    controller.weaponType = HandGunsWeapon::Id;
    controller.sign = sign;
    controller.targetPos = target;
    controller.gunPos = HeroParts::Ensure(hero, *gun, side + "GunMuzzle", Vec3(0.f, -0.16f, 0.f));
    controller.playerGunPos = HeroParts::Ensure(hero, model, side + "GunShoulder", GunShoulder * mirror);
    controller.targetFake = HeroParts::Ensure(hero, model, side + "TargetFake", GunRest * mirror);
    return &controller;
}

}  // namespace

// Two guns, and two arms that aim at the aim points while the guns fire.
void HandGunsWeapon::BuildBody(HeroBuild& build) {
    PlayerController& hero = build.hero;
    VoxelBody::Skeleton s;
    GameObject& body =
        VoxelBody::Body("GunCharacter", build.model, GunPalette,
                        VoxelBody::Controller({{"GunIdle", "Idle"}, {"GunRun", "Run"}, {"GunRunBack", "RunBack"}}), s);
    HandGun("LeftGun", *s.handL);
    HandGun("RightGun", *s.handR);
    Transform& hintL = VoxelBody::Node("ElbowHintL", body.transform(), {-0.7f, 1.1f, -0.4f}).transform();
    Transform& hintR = VoxelBody::Node("ElbowHintR", body.transform(), {0.7f, 1.1f, -0.4f}).transform();
    auto& left = body.AddComponent<engine::TwoBoneIKConstraint>(*s.armL, *s.forearmL, *s.handL, hero.leftTarget, hintL);
    auto& right =
        body.AddComponent<engine::TwoBoneIKConstraint>(*s.armR, *s.forearmR, *s.handR, hero.rightTarget, hintR);
    left.weight = 0.f;
    right.weight = 0.f;
    hero.iKLeftHand = left;
    hero.iKRightHand = right;
    hero.stackPixel = VoxelBody::Node("StackAnchor", body.transform(), VoxelBody::StackOnBack).transform();
    hero.bodies.push_back({.weaponType = Id,
                           .style = HeroBody::Style::HandGuns,
                           .motions = Motions,
                           .character = body,
                           .animator = *body.GetComponent<engine::Animator>()});
}

void HandGunsWeapon::Arm(GameObject& hero, ShootController& shoot) {
    Transform* model = HeroParts::Find(hero.transform(), "Model");
    Transform& guns = model ? *model : hero.transform();
    for (auto [side, sign] : {std::pair{"Left", -1.f}, std::pair{"Right", 1.f}})
        if (GunController* gun = AddHandGun(hero, guns, side, sign)) shoot.weapons.emplace_back(gun);
}
