#pragma once
// A weapon the hero carries, or one part of it (each hand gun is one): the weapon it belongs to, the
// parent of its shots, its range and time between shots, and whether its last search found a target.
// The shoot controller keeps every weapon on the hero; the one he holds is the weapon whose number is his
// `weaponType`. What a weapon does beyond aiming and firing (the rocket's blast where a shot ends, the
// tank running enemies down) it says here, so that nothing else needs to know which weapon it is.
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/level/Hero.h"

class HeroWeapon : public engine::Behaviour {
public:
    /// The weapon this is part of: what the hero's `weaponType` is while he holds it.
    Hero::WeaponType weaponType = Hero::WeaponType::Gun;
    /// Parent of fired bullets.
    engine::Ref<engine::Transform> bullets;
    /// [Units: wu]
    float gunRange = 3.f;
    /// Time between shots. [Units: s]
    float reloadTime = 0.3f;
    /// Time gathered since the last shot. [Units: s]
    float loadedTime = 0.f;
    /// The last target search found an enemy.
    bool IsShooting = false;

    /// Where the body that carries it aims, for a weapon that turns the hero's body to its target (the
    /// weapons of the pads): the last target's position. None for a weapon that aims otherwise.
    virtual std::optional<engine::Vec3> BodyAim() const { return std::nullopt; }
    /// A bullet, whichever weapon fired it, ended on something standing at `where` while the hero held
    /// this weapon.
    virtual void ShotEnded(engine::Vec3 where) { (void)where; }
    /// While the hero holds it, an enemy that reaches him is run down instead of failing the level.
    virtual bool RunsDownEnemies() const { return false; }
};
