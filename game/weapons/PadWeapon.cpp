#include "game/weapons/PadWeapon.h"

#include "engine/Time.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/ShootController.h"

void PadWeapon::Update() {
    if (loadedTime < reloadTime) loadedTime += engine::Time::deltaTime();
    if (loadedTime < reloadTime) return;
    const engine::Transform* reference = playerGunPos.Get();
    const engine::Transform* enemy =
        reference ? ShootController::NearestEnemy(reference->position(), gunRange) : nullptr;
    IsShooting = enemy != nullptr;
    // Without a target the weapon stays ready and fires in the first frame one comes in range.
    if (!enemy) return;
    enemyPos = enemy->position();
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(ShotSound());
    Shoot(enemyPos);
    TurnTowards(enemyPos);
    loadedTime = 0.f;
}

void PadWeapon::Shoot(engine::Vec3 target) {
    const engine::Vec3 from = playerGunPos->position();
    BulletController::Shoot(bullets.Get(), from, target, engine::Math::Normalized(target - from));
}

// About the vertical axis only, so that the body stays upright whatever the height of its target.
void PadWeapon::TurnTowards(engine::Vec3 target) {
    engine::Transform* model = player.Get();
    if (!model) return;
    const engine::Vec3 flat(target.x - model->position().x, 0.f, target.z - model->position().z);
    if (engine::Math::Approximately(flat, engine::Vec3(0.f))) return;
    model->SetRotation(engine::Math::LookRotation(flat));
}
