#include "game/weapons/GunController.h"

#include "engine/Time.h"
#include "game/level/GameManager.h"
#include "game/level/Hero.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/ShootController.h"
#include "services/MySound.h"

namespace {

bool GamePaused() {
    const GameManager* flow = GameManager::Instance();
    return flow && flow->gameState == GameManager::GameState::S2GamePause;
}

/// The hero's turning speed, which sets how far the aim glides per shot.
float RotateSpeed() {
    const Hero* hero = Hero::Instance();
    return hero ? hero->rotateSpeed : 10.f;
}

}  // namespace

void GunController::Update() {
    if (GamePaused()) return;
    if (loadedTime < reloadTime) loadedTime += engine::Time::deltaTime();
    if (loadedTime < reloadTime) return;
    const engine::Transform* reference = playerGunPos.Get();
    const engine::Transform* enemy =
        reference ? ShootController::NearestEnemy(reference->position(), gunRange) : nullptr;
    IsShooting = enemy != nullptr;
    if (!enemy) {
        ReleaseAim();
        return;
    }
    Shoot(enemy->position());
    // Time gathered beyond the reload is dropped: shots come reloadTime apart, rounded up to frames.
    loadedTime = 0.f;
}

void GunController::Shoot(engine::Vec3 enemy) {
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(MySound::Fire);
    engine::Transform* aim = targetPos.Get();
    const engine::Vec3 from = aim ? aim->position() : enemy;
    const float t = engine::Math::Clamp01(RotateSpeed() * engine::Time::deltaTime());
    const engine::Vec3 muzzle = gunPos ? gunPos->position() : from;
    const engine::Vec3 aimPoint = from + (enemy - from) * t;
    const engine::Vec3 direction = engine::Math::Normalized(aimPoint - muzzle);
    BulletController::Shoot(bullets.Get(), muzzle, aimPoint, direction);
    if (!aim) return;
    aim->SetPosition(aimPoint);
    TurnAim(direction);
}

void GunController::ReleaseAim() {
    engine::Transform* aim = targetPos.Get();
    if (!aim || !targetFake) return;
    aim->SetPosition(targetFake->position());
    const engine::Vec3 reference = playerGunPos ? playerGunPos->position() : aim->position();
    TurnAim(engine::Math::Normalized(aim->position() - reference));
}

// The sideways axis is the cross product of down with the direction: (-D.z, 0, D.x), mirrored by sign.
void GunController::TurnAim(engine::Vec3 direction) {
    const engine::Vec3 side = engine::Vec3(-direction.z, 0.f, direction.x) * sign;
    targetPos->SetRotation(engine::Math::LookRotation(side, direction));
}
