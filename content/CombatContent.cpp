#include "content/CombatContent.h"

#include <string>
#include <utility>

#include "content/HeroTemplate.h"
#include "content/levels/LevelRocketTuning.h"
#include "content/levels/PhysicsLayers.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Primitive.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/player/PlayerController.h"
#include "game/player/TankController.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/GunController.h"
#include "game/weapons/MachineGunController.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/PooledObject.h"
#include "game/weapons/RocketController.h"
#include "game/weapons/ShootController.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

/// Edge of a bullet's cube and of its trigger volume. [Units: wu]
constexpr float BulletSize = 0.14f;
constexpr float BulletVolume = 0.3f;
constexpr engine::Color BulletColor{1.f, 0.92f, 0.45f, 1.f};
/// Where each hand gun's reference point and resting aim point sit on the hero's model, left gun
/// mirrored: at the shoulder, and one and a half units ahead of it. [Units: wu]
constexpr Vec3 GunShoulder{0.33f, 1.45f, 0.f};
constexpr Vec3 GunRest{0.33f, 1.45f, 1.5f};

// Both templates start switched off: the pool hands out inactive objects, and whoever takes one
// places it before switching it on.
void BuildBullet(GameObject& root) {
    root.SetTag("bullets");
    root.SetLayer(PhysicsLayers::Bullets);
    root.AddComponent<engine::Primitive>(engine::Primitive::Shape::Box, Vec3(BulletSize), BulletColor);
    root.AddComponent<engine::BoxCollider>(Vec3(BulletVolume)).isTrigger = true;
    root.AddComponent<BulletController>();
    root.AddComponent<PooledObject>();
    root.SetActive(false);
}

void BuildHitEffect(GameObject& root) {
    root.AddComponent<engine::ParticleSystem>();
    root.AddComponent<PooledObject>();
    root.SetActive(false);
}

Transform* Part(GameObject& hero, std::string_view name) { return HeroTemplate::FindPart(hero.transform(), name); }

/// The node `name` under `parent`, made at `at` when the tree has none.
Transform& EnsureNode(GameObject& hero, Transform& parent, const std::string& name, Vec3 at) {
    if (Transform* found = Part(hero, name)) return *found;
    GameObject& node = GameObject::Create(name);
    node.transform().SetParent(&parent, false);
    node.transform().SetLocalPosition(at);
    return node.transform();
}

/// The hand gun on the node "<side>Gun"; `sign` -1 on the left, +1 on the right.
GunController* AddHandGun(GameObject& hero, Transform& model, const std::string& side, float sign) {
    Transform* gun = Part(hero, side + "Gun");
    Transform* target = Part(hero, side + "Target");
    if (!gun || !target) return nullptr;
    const Vec3 mirror(sign, 1.f, 1.f);
    auto& controller = gun->gameObject().AddComponent<GunController>();
    controller.sign = sign;
    controller.targetPos = target;
    controller.gunPos = EnsureNode(hero, *gun, side + "GunMuzzle", Vec3(0.f, -0.16f, 0.f));
    controller.playerGunPos = EnsureNode(hero, model, side + "GunShoulder", GunShoulder * mirror);
    controller.targetFake = EnsureNode(hero, model, side + "TargetFake", GunRest * mirror);
    return &controller;
}

/// A weapon of a pad on its body: its range is measured from the muzzle, and the body turns to aim.
template <class Weapon>
Weapon* AddBodyWeapon(GameObject& hero, const char* bodyName, const char* weaponName, const char* muzzleName) {
    Transform* body = Part(hero, bodyName);
    if (!body) return nullptr;
    Transform* weapon = Part(hero, weaponName);
    auto& controller = body->gameObject().AddComponent<Weapon>();
    controller.player = *body;
    controller.playerGunPos = EnsureNode(hero, weapon ? *weapon : *body, muzzleName, Vec3(0.f, 1.5f, 0.5f));
    return &controller;
}

// NOTE: the tank controller turns the turret's forward away from its target, so the turret's front is
// its -Z: the barrels with their muzzles and aim markers are turned round to point that way.
void TurnBarrelsRound(GameObject& hero) {
    for (const char* name :
         {"LeftBarrel", "RightBarrel", "LeftGunPos", "RightGunPos", "LeftTargetPos", "RightTargetPos"}) {
        Transform* part = Part(hero, name);
        if (!part) continue;
        Vec3 at = part->localPosition();
        at.z = -at.z;
        part->SetLocalPosition(at);
    }
}

void AddTank(GameObject& hero, PlayerController* player) {
    Transform* body = Part(hero, "TankCharacter");
    Transform* turret = Part(hero, "TopTank");
    if (!body || !turret) return;
    TurnBarrelsRound(hero);
    auto& tank = turret->gameObject().AddComponent<TankController>();
    tank.playerController = player;
    if (player) tank.joystick = player->joystick;
    tank.tankCharacter = body->gameObject();
    tank.topTank = turret->gameObject();
    tank.leftGunPos = Part(hero, "LeftGunPos");
    tank.leftTargetPos = Part(hero, "LeftTargetPos");
    tank.rightGunPos = Part(hero, "RightGunPos");
    tank.rightTargetPos = Part(hero, "RightTargetPos");
}

}  // namespace

void CombatContent::RegisterTemplates() {
    PhysicsLayers::Apply();
    engine::Templates::Register(std::string(Bullet), BuildBullet);
    engine::Templates::Register(std::string(HitEffect), BuildHitEffect);
}

void CombatContent::DressHero(GameObject& hero) {
    auto& shoot = hero.AddComponent<ShootController>();
    shoot.rocketDameRange = LevelRocketTuning::DefaultBlastRadius;
    Transform* model = Part(hero, "Model");
    Transform& guns = model ? *model : hero.transform();
    for (auto [side, sign] : {std::pair{"Left", -1.f}, std::pair{"Right", 1.f}})
        if (GunController* gun = AddHandGun(hero, guns, side, sign)) shoot.gunControllers.emplace_back(gun);
    shoot.rocketController = AddBodyWeapon<RocketController>(hero, "RocketCharacter", "RocketLauncher", "RocketMuzzle");
    shoot.machineGunController =
        AddBodyWeapon<MachineGunController>(hero, "MachineGunCharacter", "MachineGun", "MachineGunMuzzle");
    AddTank(hero, hero.GetComponent<PlayerController>());
}

Transform& CombatContent::AddCombat(Transform& view, GameObject* hero) {
    if (!engine::Templates::Has(Bullet) || !engine::Templates::Has(HitEffect)) RegisterTemplates();
    GameObject& poolObject = GameObject::Create("ObjectPool");
    poolObject.transform().SetParent(&view, false);
    auto& pool = poolObject.AddComponent<ObjectPool>();
    pool.BulletToPool = std::string(Bullet);
    pool.HitEffectToPool = std::string(HitEffect);
    GameObject& bullets = GameObject::Create("Bullets");
    bullets.transform().SetParent(&view, false);
    if (!hero) return bullets.transform();
    const engine::Ref<Transform> parent(bullets.transform());
    for (auto* gun : hero->GetComponentsInChildren<GunController>(true)) gun->bullets = parent;
    for (auto* rocket : hero->GetComponentsInChildren<RocketController>(true)) rocket->bullets = parent;
    for (auto* gun : hero->GetComponentsInChildren<MachineGunController>(true)) gun->bullets = parent;
    for (auto* tank : hero->GetComponentsInChildren<TankController>(true)) tank->bullets = parent;
    return bullets.transform();
}
