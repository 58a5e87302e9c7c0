/*
 * Builds the bullet and hit effect templates, arms the hero and sets up the pool that is given
 * those templates by name. DressHero has to run before AddCombat, which hands the bullet parent
 * only to weapons it finds on the hero at that moment.
 */
#include "content/CombatContent.h"

#include <string>

#include "content/levels/PhysicsLayers.h"
#include "content/levels/weapons/WeaponKinds.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Primitive.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/HeroWeapon.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/PooledObject.h"
#include "game/weapons/ShootController.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

/// Edge of a bullet's cube and of its trigger volume. [Units: wu]
constexpr float BulletSize = 0.14f;
// Wider than the visible cube, by (0.3 - 0.14) / 2 = 0.08 on each side, so a bullet can hit
// slightly before its cube touches.
constexpr float BulletVolume = 0.3f;
constexpr engine::Color BulletColor{1.f, 0.92f, 0.45f, 1.f};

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

// Has no collider, tag or layer of its own, unlike the bullet: it is there to be seen, not to hit.
void BuildHitEffect(GameObject& root) {
    root.AddComponent<engine::ParticleSystem>();
    root.AddComponent<PooledObject>();
    root.SetActive(false);
}

}  // namespace

void CombatContent::RegisterTemplates() {
    // Applied along with the templates, so AddCombat skips this too when it finds both registered.
    PhysicsLayers::Apply();
    engine::Templates::Register(std::string(Bullet), BuildBullet);
    engine::Templates::Register(std::string(HitEffect), BuildHitEffect);
}

void CombatContent::DressHero(GameObject& hero) {
    auto& shoot = hero.AddComponent<ShootController>();
    // The controller is added first because each weapon's Arm takes it as an argument.
    for (const auto& weapon : WeaponKinds::Instance().all()) weapon->Arm(hero, shoot);
}

Transform& CombatContent::AddCombat(Transform& view, GameObject* hero) {
    // One missing template is enough to register both again.
    if (!engine::Templates::Has(Bullet) || !engine::Templates::Has(HitEffect)) RegisterTemplates();
    GameObject& poolObject = GameObject::Create("ObjectPool");
    poolObject.transform().SetParent(&view, false);
    auto& pool = poolObject.AddComponent<ObjectPool>();
    pool.BulletToPool = std::string(Bullet);
    pool.HitEffectToPool = std::string(HitEffect);
    GameObject& bullets = GameObject::Create("Bullets");
    bullets.transform().SetParent(&view, false);
    // Without a hero the pool and the node still exist; only the wiring of weapons is skipped.
    if (!hero) return bullets.transform();
    const engine::Ref<Transform> parent(bullets.transform());
    // The `true` includes weapons on switched-off parts, which would otherwise have no bullet
    // parent once switched on. The node hangs under the view, not the hero, so bullets in flight
    // do not move with him.
    for (auto* weapon : hero->GetComponentsInChildren<HeroWeapon>(true)) weapon->bullets = parent;
    return bullets.transform();
}
