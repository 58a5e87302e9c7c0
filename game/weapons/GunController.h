#pragma once
// One of the hero's hand guns. On a fixed reload time it fires at the nearest listed enemy within range
// of a reference point on the hero. It does not fire straight at the enemy: it keeps an aim point that
// glides a fraction further towards the enemy with every shot, and each bullet flies from the muzzle
// towards that aim point. With no enemy in range the aim point rests at a fixed point on the hero.
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/weapons/HeroWeapon.h"

class GunController : public HeroWeapon {
public:
    // --- set by the designer ---
    /// Reference point on the hero: ranges are measured from it, and the resting aim is turned from it.
    engine::Ref<engine::Transform> playerGunPos;
    /// Muzzle: bullets start here.
    engine::Ref<engine::Transform> gunPos;
    /// The gun's aim point, moved and turned by this class.
    engine::Ref<engine::Transform> targetPos;
    /// Where the aim point rests while no enemy is in range.
    engine::Ref<engine::Transform> targetFake;
    /// +1 or -1: turns the aim points of mirrored guns mirror-wise.
    float sign = 1.f;

protected:
    void Update() override;

private:
    void Shoot(engine::Vec3 enemy);
    /// No enemy in range: the aim point goes back to rest.
    void ReleaseAim();
    /// Turns the aim point so that its up axis is `direction` and its forward the sideways axis.
    void TurnAim(engine::Vec3 direction);
};
