#pragma once
// One shot of any weapon. Fired along a direction, the bullet flies level at the height it starts from,
// in a straight line, for `lifeTime` seconds, then goes back to the pool. When its trigger volume meets
// an enemy it deals one hit and leaves a hit effect; it passes through the hero, other bullets and
// volumes tagged "invisible" or "passable"; anything else ends it, and the weapon the hero holds then
// does what its shots do where they end (the rocket launcher's area damage around what was hit).
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

class BulletController : public engine::Behaviour {
public:
    /// [Units: wu/s]
    float speed = 10.f;
    /// Flight time; the flight is speed × lifeTime long when fired level. [Units: s]
    float lifeTime = 0.5f;

    /// Sends the bullet from where it stands along `direction` (any length; its vertical part is dropped
    /// after normalising, so a sloping shot flies shorter). Called after the weapon has placed, turned
    /// and activated it.
    void Fire(engine::Vec3 direction);

    /// The step every weapon takes for a shot: a bullet from the pool, under `parent` (the scene root
    /// when null), at `from`, looking at `lookAt`, activated and fired along `direction`. nullptr when
    /// there is no pool or it cannot make a bullet.
    static BulletController* Shoot(engine::Transform* parent, engine::Vec3 from, engine::Vec3 lookAt,
                                   engine::Vec3 direction);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    /// A bullet switched off by anyone stops flying, so a reused one never inherits an old flight.
    void OnDisable() override;

private:
    /// Ends the flight without completing it and returns the bullet to the pool.
    void SelfDestroy();
    void HitEnemy(engine::Collider& enemy);
    /// Kills the flight tween, if one runs, without completing it.
    void StopFlight();

    engine::Tween flight_;
};
