/*
 * Takes a bullet from the pool, flies it with one linear tween and switches it off when the flight
 * completes or when it meets something it does not pass through. Both endings meet in SelfDestroy.
 * The flight_ member holds the running tween and goes back to an empty handle once that tween
 * completes or is killed.
 */
#include "game/weapons/BulletController.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "game/enemies/EnemiesController.h"
#include "game/level/GameManager.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/ShootController.h"

namespace {

/// Tags of what a bullet flies through.
bool PassesThrough(const engine::Collider& other) {
    return other.CompareTag("bullets") || other.CompareTag("Player") || other.CompareTag("invisible") ||
           other.CompareTag("passable");
}

}  // namespace

BulletController* BulletController::Shoot(engine::Transform* parent, engine::Vec3 from, engine::Vec3 lookAt,
                                          engine::Vec3 direction) {
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* bullet = pool ? pool->GetPooledBullet() : nullptr;
    if (!bullet) return nullptr;
    bullet->transform().SetParent(parent, false);
    bullet->transform().SetPosition(from);
    bullet->transform().LookAt(lookAt);
    // Activated only after it is placed, so its trigger volume comes on at the muzzle rather than
    // where its last flight ended.
    bullet->SetActive(true);
    auto* controller = bullet->GetComponent<BulletController>();
    if (controller) controller->Fire(direction);
    return controller;
}

void BulletController::Fire(engine::Vec3 direction) {
    const engine::Vec3 n = engine::Math::Normalized(direction);
    const engine::Vec3 start = transform().position();
    // Direction (3, 4, 0) normalises to (0.6, 0.8, 0); with speed 10 and lifeTime 0.5 the end lies
    // 3 units along x instead of 5, still reached in 0.5 s.
    const engine::Vec3 end = start + engine::Vec3(n.x, 0.f, n.z) * (speed * lifeTime);
    StopFlight();
    const engine::Ref<BulletController> self(this);
    flight_ = engine::Tween::Move(transform(), end, lifeTime).SetEase(engine::Ease::Linear).OnComplete([self] {
        auto* bullet = self.Get();
        if (!bullet) return;
        // Emptied before SelfDestroy, so StopFlight finds id 0 and does not try to kill the tween
        // that is just completing.
        bullet->flight_ = engine::Tween();
        bullet->SelfDestroy();
    });
}

void BulletController::OnTriggerEnter(engine::Collider& other) {
    if (PassesThrough(other)) return;
    if (other.CompareTag("enemies")) HitEnemy(other);
    SelfDestroy();
    // Judged at impact by the weapon held then (with the rocket launcher in hand, whatever fired this
    // bullet blasts), around what was hit.
    if (ShootController* shoot = ShootController::Instance()) shoot->ShotEnded(other.transform().position());
}

void BulletController::HitEnemy(engine::Collider& enemy) {
    // Damage comes first, so a missing pool or effect costs only the visual.
    if (auto* target = enemy.gameObject().GetComponent<EnemiesController>()) target->TakeDame();
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* effect = pool ? pool->GetPooledHitEffect() : nullptr;
    if (!effect) return;
    effect->SetActive(true);
    const GameManager* flow = GameManager::Instance();
    if (flow && flow->HitEffects) effect->transform().SetParent(flow->HitEffects.Get());
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    effect->transform().SetPosition(transform().position());
}

void BulletController::OnDisable() { StopFlight(); }

void BulletController::SelfDestroy() {
    StopFlight();
    // This leads to OnDisable, whose second StopFlight returns at once because the handle is
    // already empty.
    gameObject().SetActive(false);
}

// Killing looks the tween up among all running ones: a handle already spent is not looked up again.
void BulletController::StopFlight() {
    if (flight_.id() == 0) return;
    flight_.Kill();
    flight_ = engine::Tween();
}
