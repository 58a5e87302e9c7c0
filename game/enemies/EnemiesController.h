#pragma once
// The damage role of an enemy: health, the hit, death and the pixel drop. Each hit plays one of the
// three break sounds and costs one health point; a hit the enemy survives starts the knock-back of its
// movement role (EnemyNavMesh); an enemy whose health runs out leaves the targeting list, bursts into
// pixel pieces that fly to the hero's stack and is destroyed at the end of the frame. Every hit flashes
// the enemy (its HitFlash, where it has one) and shakes the camera lightly, a burst a little more.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/NavMeshAgent.h"
#include "engine/Ref.h"

class EnemyNavMesh;

class EnemiesController : public engine::Behaviour {
public:
    enum class CharacterState : std::int32_t {
        Idle = 0,
        /// Not set by any operation.
        Run = 1,
        /// Not set by any operation.
        Attack = 2,
        /// A survived hit: the chase pauses until the knock-back ends.
        IsAttacked = 3,
        /// Dying: the object goes at the end of the frame.
        DeadState = 4,
        /// Not set by any operation.
        Win = 5,
    };

    // --- set in the template ---
    /// Template of the loose piece (a PixelItem) dropped on death.
    std::string pixelPrefab = "PixelItem";
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    /// The movement role of the same enemy, which runs the knock-back. An EnemyNavMesh does not look it
    /// up: its template sets it.
    engine::Ref<EnemyNavMesh> enemyNavMesh;
    /// Hits left.
    std::int32_t health = 1;
    /// Pieces dropped on death.
    std::int32_t pixelPerEnemy = 10;

    CharacterState characterState = CharacterState::Idle;

    /// How much a hit, and a burst, shake the camera (CameraShake::Kick).
    static constexpr float HitShake = 0.25f;
    static constexpr float BurstShake = 0.45f;

    /// One hit from a bullet, a rocket's blast or a damaging volume. A dying enemy takes no more.
    void TakeDame();
    /// Dies: no more moving or being hit, off the targeting list, the pixel drop, destroyed at the end of
    /// the frame. Runs once; later calls do nothing.
    void OnDeath();

protected:
    void Awake() override;

private:
    void OnAttacking();
    void CreatePixel();
};
