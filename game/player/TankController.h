#pragma once
// Tank mode, on the tank model, running while that model is active: turns the tank body towards the
// joystick direction, swings its own object towards the nearest listed enemy in range of the left
// muzzle, fires a pair of bullets (one per barrel, each along its barrel's fixed aim line) on a reload
// time, and ends tank mode through the hero's TankExpired() once its time has run out. Each time the
// tank model comes on (a tank pad was paid), its clock starts again from tankTime: a second tank pad in
// the same level gives its full time too.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/weapons/HeroWeapon.h"

class Joystick;
class PlayerController;

class TankController : public HeroWeapon {
public:
    // --- set by the designer ---
    /// Read for the body's heading.
    engine::Ref<Joystick> joystick;
    engine::Ref<PlayerController> playerController;
    /// The tank body, turned towards the joystick direction; it keeps its heading while the joystick is
    /// released.
    engine::Ref<engine::GameObject> tankCharacter;
    /// Left muzzle; enemy distances are measured from it.
    engine::Ref<engine::Transform> leftGunPos;
    /// Aim marker of the left barrel: left bullets fly from leftGunPos towards it.
    engine::Ref<engine::Transform> leftTargetPos;
    engine::Ref<engine::Transform> rightGunPos;
    engine::Ref<engine::Transform> rightTargetPos;
    /// The turret; its local rotation is reset while no enemy is in range.
    engine::Ref<engine::GameObject> topTank;
    // gunRange and reloadTime (between pairs of shots) are the weapon's; loadedTime counts up to reloadTime.
    /// Turning rate towards the enemy, as an interpolation factor per second.
    float rotationSpeed = 5.f;
    /// Turning rate of the body towards the joystick, as an interpolation factor per second.
    float tankRotationSpeed = 5.f;
    /// Seconds of tank mode one paid pad gives. [Units: s]
    float tankTime = 15.f;
    /// Seconds of tank mode left; counted down while the tank is on, set to tankTime as it comes on.
    /// [Units: s]
    float aliveTime = 15.f;

    /// Held for the designer; no code reads it.
    engine::Quat targetRot = engine::Math::Identity();

    /// The tank crushes an enemy that reaches it.
    bool RunsDownEnemies() const override { return true; }

protected:
    /// The tank model came on: tank mode starts with its full time.
    void OnEnable() override;
    void Update() override;

private:
    void TurnBody(engine::Vec2 direction);
    void SwingTowards(engine::Vec3 enemy);
    void Shoot(engine::Vec3 enemy);
    void ShootBarrel(const engine::Transform& muzzle, const engine::Transform& marker, engine::Vec3 enemy);
};
