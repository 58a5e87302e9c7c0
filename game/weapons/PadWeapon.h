#pragma once
// A weapon the hero gets from a pad and carries on his body (the rocket launcher, the machine gun). On
// its own reload time it fires at the nearest listed enemy within range of a reference point on the
// hero, remembers where that enemy stood and turns the model towards it about the vertical axis. It acts
// only while its object is active and, unlike the hand guns, goes on firing after the level's end. A
// weapon of this kind names the sound of its shot and may fire its own way (Shoot); the rocket launcher
// and the machine gun differ only in their sound.
#include <optional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/weapons/HeroWeapon.h"
#include "services/MySound.h"

class PadWeapon : public HeroWeapon {
public:
    // --- set by the designer ---
    /// Reference point: ranges are measured from it and bullets start at it.
    engine::Ref<engine::Transform> playerGunPos;
    /// The model turned (about the vertical axis) towards each target when firing.
    engine::Ref<engine::Transform> player;

    /// Where the last target stood when it was fired at.
    engine::Vec3 enemyPos{0.f};

    engine::Vec3 EnemyPos() const { return enemyPos; }
    /// The body turns to the last target: enemyPos.
    std::optional<engine::Vec3> BodyAim() const override { return enemyPos; }

protected:
    void Update() override;
    /// The sound of one shot.
    virtual MySound::Sound ShotSound() const = 0;
    /// One shot at `target` (a listed enemy's position), after its sound: a bullet from playerGunPos
    /// straight at it. A weapon that fires otherwise (several bullets, a spread) overrides this.
    virtual void Shoot(engine::Vec3 target);

private:
    /// Turns the model to face `target` across the ground; an enemy straight above or below leaves it.
    void TurnTowards(engine::Vec3 target);
};
