#pragma once
// The hero's weapon coordinator, one per gameplay scene, on the hero's object: keeps the list of the
// level's live enemies that every weapon picks its target from, tells the player controller whether the
// current weapon fires and where it aims, and deals the rocket's area damage.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class EnemiesController;
class GunController;
class MachineGunController;
class RocketController;

class ShootController : public engine::Behaviour {
public:
    /// The coordinator of the gameplay scene created last, or nullptr once it is gone.
    static ShootController* Instance();

    /// Live enemies, in the order they were registered.
    std::vector<engine::Ref<engine::Transform>> enemies;
    // --- set by the designer ---
    /// The hand guns.
    std::vector<engine::Ref<GunController>> gunControllers;
    engine::Ref<RocketController> rocketController;
    engine::Ref<MachineGunController> machineGunController;
    /// Radius of the rocket's area damage; an enemy exactly this far from the impact is hit. [Units: wu]
    float rocketDameRange = 2.f;

    /// Play begins: appends every direct child of the level's enemy group, then of its boss group, in
    /// child order. The list is not cleared first.
    void StartGame();
    /// Removes the first occurrence of `enemy`; an enemy that is not listed is ignored.
    void DestroyEnemy(const engine::Transform& enemy);
    /// At least one hand gun has a target; false without guns.
    bool IsGunShooting() const;
    bool IsRocketShooting() const;
    bool IsMachineGunShooting() const;
    /// Where the held rocket launcher or machine gun last aimed; the origin for the hand guns and the tank.
    engine::Vec3 EnemyTarget() const;
    /// The rocket's area damage at `rocketPos`: every listed enemy within rocketDameRange then takes
    /// exactly one hit, however many of them die of it.
    void CheckRocketDame(engine::Vec3 rocketPos);

    /// The rule every weapon targets by: of the listed enemies strictly nearer to `from` than `range`,
    /// the nearest, the earlier listed on a tie; nullptr when there is none or no coordinator.
    static engine::Transform* NearestEnemy(engine::Vec3 from, float range);

protected:
    void Awake() override;

private:
    /// Enemies within reach of a rocket, gathered before any of them is hit; kept to reuse its storage.
    std::vector<engine::Ref<EnemiesController>> blastTargets_;

    static engine::Ref<ShootController> _instance;
};
