/*
 * Each activation refills the clock, and Update then spends it: it counts down, steers the body
 * from the joystick, looks for an enemy, swings this object and fires when reloaded. The body, the
 * turret and this object are rotated separately. Running out of time hands control back to the
 * hero, which switches the tank model off.
 */
#include "game/player/TankController.h"

#include "engine/Time.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerController.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/ShootController.h"
#include "services/MySound.h"

void TankController::OnEnable() { aliveTime = tankTime; }

void TankController::Update() {
    const float dt = engine::Time::deltaTime();
    aliveTime -= dt;
    if (aliveTime < 0.f) {
        if (PlayerController* hero = playerController.Get()) hero->TankExpired();
        return;
    }
    // Reloading goes on without an enemy in sight, so a tank that has waited out reloadTime fires
    // in the frame an enemy comes into range.
    if (loadedTime < reloadTime) loadedTime += dt;
    engine::Vec2 direction(0.f);
    if (Joystick* stick = joystick.Get()) {
        stick->DoFrame();
        direction = stick->Direction();
    }
    TurnBody(direction);

    const engine::Transform* muzzle = leftGunPos.Get();
    const engine::Transform* enemy = muzzle ? ShootController::NearestEnemy(muzzle->position(), gunRange) : nullptr;
    IsShooting = enemy != nullptr;
    if (!enemy) {
        if (engine::GameObject* turret = topTank.Get()) turret->transform().SetLocalRotation(engine::Math::Identity());
        return;
    }
    const engine::Vec3 target = enemy->position();
    SwingTowards(target);
    // Checked after the swing, so aiming continues between shots.
    if (loadedTime < reloadTime) return;
    Shoot(target);
    loadedTime = 0.f;
}

// Interpolated only while the joystick is held: released, the body keeps its last heading instead of
// swinging back to face world +Z.
void TankController::TurnBody(engine::Vec2 direction) {
    engine::GameObject* body = tankCharacter.Get();
    if (!body || engine::Math::Approximately(engine::Vec3(direction, 0.f), engine::Vec3(0.f))) return;
    engine::Transform& t = body->transform();
    const engine::Quat heading = engine::Math::LookRotation(engine::Vec3(direction.x, 0.f, direction.y));
    // With a rate of 5 and a frame of 0.02 s, the body covers a tenth of the remaining turn.
    t.SetRotation(engine::Math::Lerp(t.rotation(), heading, tankRotationSpeed * engine::Time::deltaTime()));
}

// The forward moves the fraction c of the way to the ground direction from the enemy towards the tank.
void TankController::SwingTowards(engine::Vec3 enemy) {
    engine::Transform& self = transform();
    const engine::Vec3 o = self.position();
    const engine::Vec3 f = self.forward();
    const engine::Vec3 g(-(enemy.x - o.x), 0.f, -(enemy.z - o.z));
    // The clamp stops a long frame from overshooting: 5 times 0.25 s would be 1.25 and becomes 1.
    const float c = engine::Math::Clamp01(rotationSpeed * engine::Time::deltaTime());
    self.SetRotation(engine::Math::LookRotation(f + (g - f) * c));
}

void TankController::Shoot(engine::Vec3 enemy) {
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(MySound::Fire);
    // A barrel lacking its muzzle or marker is skipped while the other still fires; the pair
    // shares one sound.
    if (leftGunPos && leftTargetPos) ShootBarrel(*leftGunPos, *leftTargetPos, enemy);
    if (rightGunPos && rightTargetPos) ShootBarrel(*rightGunPos, *rightTargetPos, enemy);
}

// Oriented towards the enemy, the bullet travels along the barrel's own aim line.
void TankController::ShootBarrel(const engine::Transform& muzzle, const engine::Transform& marker, engine::Vec3 enemy) {
    const engine::Vec3 from = muzzle.position();
    BulletController::Shoot(bullets.Get(), from, enemy, engine::Math::Normalized(marker.position() - from));
}
