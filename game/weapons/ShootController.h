#pragma once
// The hero's weapon coordinator, one per gameplay scene, on the hero's object: the list of the level's
// live enemies that every weapon picks its target from (TargetList), and on top of it every weapon the
// hero carries. It tells the player controller whether the held weapon fires and where it aims, hands
// the end of each shot to the held weapon, and deals the rocket's area damage.
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/enemies/TargetList.h"
#include "game/level/Hero.h"
#include "game/weapons/HeroWeapon.h"

class EnemiesController;

class ShootController : public TargetList {
public:
    /// The coordinator of the gameplay scene created last, or nullptr once it is gone.
    static ShootController* Instance();

    // --- set by the designer ---
    /// Every weapon on the hero, each hand gun apart; the held weapon is made of the ones whose
    /// weaponType is the hero's.
    std::vector<engine::Ref<HeroWeapon>> weapons;
    /// Radius of the rocket's area damage; an enemy exactly this far from the impact is hit. [Units: wu]
    float rocketDameRange = 2.f;

    /// A part of `weapon` has a target (for the hand guns: at least one of the guns); false without one.
    bool IsShooting(Hero::WeaponType weapon) const;
    /// The first part of `weapon` on the hero; nullptr when he carries none.
    HeroWeapon* PartOf(Hero::WeaponType weapon) const;
    /// Where the held weapon last aimed the hero's body (the weapons of the pads); the origin for weapons
    /// that aim otherwise (the hand guns, the tank).
    engine::Vec3 EnemyTarget() const;
    /// A bullet ended on something standing at `where`: the held weapon does what its shots do there.
    void ShotEnded(engine::Vec3 where);
    /// The held weapon runs enemies down.
    bool RunsDownEnemies() const override;
    /// The rocket's area damage at `rocketPos`: every listed enemy within rocketDameRange then takes
    /// exactly one hit, however many of them die of it.
    void CheckRocketDame(engine::Vec3 rocketPos);

private:
    /// The weapon the hero holds now; Gun without a hero.
    static Hero::WeaponType Held();

    /// Enemies within reach of a rocket, gathered before any of them is hit; kept to reuse its storage.
    std::vector<engine::Ref<EnemiesController>> blastTargets_;
};
