#pragma once
// The movement role of an enemy, on top of its damage role: it stands until play begins and while the
// hero is out of reach, runs to him on the navigation mesh once he is nearer than distanceToActive, and
// on contact fails the level, or dies when the hero is the tank. A hit it survives knocks it back and
// shrinks it, and the chase waits until that is over.
#include <cstdint>
#include <memory>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/enemies/EnemiesController.h"

class EnemyNavMesh : public EnemiesController {
public:
    /// Which animation the enemy last chose.
    enum class EnemyState : std::int32_t { Idle = 0, Run = 1, Attack = 2 };

    /// The damage role of the same enemy (this one when the object carries no other); the tank's
    /// contact kills through it.
    engine::Ref<EnemiesController> enemiesController;
    /// What the enemy chases; the hero's body when unset or gone.
    engine::Ref<engine::Transform> targetTransform;
    // --- set in the template, per enemy by the level designer ---
    /// It chases while its target is nearer than this. [Units: wu]
    float distanceToActive = 10.f;
    /// Contact: nearer than this, it reaches the hero. [Units: wu]
    float enemyAttackDistance = 0.5f;
    /// Knock-back of a hit it survives, along the ground. [Units: wu]
    float bossAttackedBackDistance = 0.2f;
    /// Scale factor of a hit it survives; it never shrinks below 0.2.
    float bossAttackedScaled = 0.8f;
    /// Receives "Idle", "Run" and "Attack".
    engine::Ref<engine::Animator> animator;

    EnemyState enemyState = EnemyState::Idle;

    /// The knock-back: pushed away from the target over the ground and shrunk, over 0.2 s. Kinds of
    /// enemy that take hits otherwise replace it.
    virtual void OnAttacking();

    /// The state machine an enemy's animator needs: states "Idle" (the entry), "Run" and "Attack",
    /// each entered from any state by the trigger of its name.
    static std::shared_ptr<const engine::AnimatorController> MakeAnimatorController();

protected:
    void Awake() override;
    void Update() override;
    /// The first time the enemy sets off after the hero; kinds of enemy announce themselves here.
    virtual void OnWake() {}
    /// End of the knock-back: the chase resumes on the next frame.
    void OnAttacked();

private:
    void MoveToPlayer();
    void ChangeEnemyState(EnemyState state);
    /// Contact with the hero while the game is not paused.
    void Reach();

    bool woken_ = false;
};
