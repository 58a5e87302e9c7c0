#pragma once
// The hero's weapon coordinator, one per gameplay scene, on the hero's object: the list of the level's
// live enemies that every weapon picks its target from (TargetList), and on top of it tells the player
// controller whether the current weapon fires and where it aims, and deals the rocket's area damage.
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/enemies/TargetList.h"

class EnemiesController;
class GunController;
class MachineGunController;
class RocketController;

class ShootController : public TargetList {
public:
    /// The coordinator of the gameplay scene created last, or nullptr once it is gone.
    static ShootController* Instance();

    // --- set by the designer ---
    /// The hand guns.
    std::vector<engine::Ref<GunController>> gunControllers;
    engine::Ref<RocketController> rocketController;
    engine::Ref<MachineGunController> machineGunController;
    /// Radius of the rocket's area damage; an enemy exactly this far from the impact is hit. [Units: wu]
    float rocketDameRange = 2.f;

    /// At least one hand gun has a target; false without guns.
    bool IsGunShooting() const;
    bool IsRocketShooting() const;
    bool IsMachineGunShooting() const;
    /// Where the held rocket launcher or machine gun last aimed; the origin for the hand guns and the tank.
    engine::Vec3 EnemyTarget() const;
    /// The rocket's area damage at `rocketPos`: every listed enemy within rocketDameRange then takes
    /// exactly one hit, however many of them die of it.
    void CheckRocketDame(engine::Vec3 rocketPos);

private:
    /// Enemies within reach of a rocket, gathered before any of them is hit; kept to reuse its storage.
    std::vector<engine::Ref<EnemiesController>> blastTargets_;
};
