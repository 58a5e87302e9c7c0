#pragma once
// A weapon the hero gets from a pad and carries on his body (the rocket launcher, the machine gun). On
// its own reload time it fires straight at the nearest listed enemy within range of a reference point on
// the hero, remembers where that enemy stood and turns the model towards it about the vertical axis. It acts only while
// its object is active and, unlike the hand guns, goes on firing after the level's end. The two weapons differ only in
// the sound of their shot.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "services/MySound.h"

class PadWeapon : public engine::Behaviour {
public:
    // --- set by the designer ---
    /// Reference point: ranges are measured from it and bullets start at it.
    engine::Ref<engine::Transform> playerGunPos;
    /// The model turned (about the vertical axis) towards each target when firing.
    engine::Ref<engine::Transform> player;
    /// Parent of fired bullets.
    engine::Ref<engine::Transform> bullets;
    /// [Units: wu]
    float gunRange = 3.f;
    /// Time between shots. [Units: s]
    float reloadTime = 0.3f;
    /// Time gathered since the last shot. [Units: s]
    float loadedTime = 0.f;

    /// Where the last target stood when it was fired at.
    engine::Vec3 enemyPos{0.f};
    /// The weapon's last target search found an enemy.
    bool IsShooting = false;

    engine::Vec3 EnemyPos() const { return enemyPos; }

protected:
    void Update() override;
    /// The sound of one shot.
    virtual MySound::Sound ShotSound() const = 0;

private:
    void Shoot(engine::Vec3 target);
    /// Turns the model to face `target` across the ground; an enemy straight above or below leaves it.
    void TurnTowards(engine::Vec3 target);
};
