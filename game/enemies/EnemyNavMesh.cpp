/*
 * Each frame picks one of contact, chase or standing from the distance to the target, and sends
 * the choice to the navigation agent and the animator. The damage role sets IsAttacked before it
 * calls OnAttacking here; Update then leaves the enemy alone until a knock-back tween completes
 * and OnAttacked puts the state back to Idle.
 */
#include "game/enemies/EnemyNavMesh.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/enemies/TargetList.h"
#include "game/level/GameManager.h"
#include "game/level/Hero.h"

namespace {

/// Seconds of the knock-back's push and shrink.
constexpr float kKnockBackSeconds = 0.2f;
/// A hit never shrinks an enemy below this scale.
constexpr float kSmallestScale = 0.2f;

// These names must match the triggers in MakeAnimatorController, or a state change would fire a
// trigger no transition listens to.
const char* TriggerOf(EnemyNavMesh::EnemyState state) {
    switch (state) {
        case EnemyNavMesh::EnemyState::Idle:
            return "Idle";
        case EnemyNavMesh::EnemyState::Run:
            return "Run";
        case EnemyNavMesh::EnemyState::Attack:
            return "Attack";
    }
    return "Idle";
}

}  // namespace

// Replaces the base's creation step: the first damage role on the object, which may be this one.
void EnemyNavMesh::Awake() { enemiesController = GetComponent<EnemiesController>(); }

void EnemyNavMesh::Update() {
    GameManager* flow = GameManager::Instance();
    // Enemies stand still until the hero first moves.
    if (!flow || flow->gameState == GameManager::GameState::S0Loading) return;
    // Looked up again whenever the reference is empty, so an enemy created before the hero still
    // finds him on a later frame.
    if (!targetTransform) {
        if (const Hero* hero = Hero::Instance()) targetTransform = hero->player;
    }
    const engine::Transform* target = targetTransform.Get();
    if (!target) return;
    if (characterState == CharacterState::IsAttacked || characterState == CharacterState::DeadState) return;
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent) agent->isStopped = false;
    const float distance = engine::Math::Distance(target->position(), transform().position());
    if (distance < enemyAttackDistance) {
        // Contact while paused falls through to the standing branch below, so the enemy idles and
        // the level is not failed.
        if (flow->gameState != GameManager::GameState::S2GamePause) {
            Reach();
            return;
        }
    } else if (distance < distanceToActive) {
        MoveToPlayer();
        return;
    }
    ChangeEnemyState(EnemyState::Idle);
    if (agent) agent->isStopped = true;
}

void EnemyNavMesh::Reach() {
    const TargetList* targets = TargetList::Instance();
    // The crush goes straight to OnDeath, whatever health is left; its DeadState check keeps the
    // pixels from dropping twice.
    if (targets && targets->RunsDownEnemies()) {
        // The tank crushes the enemy.
        if (EnemiesController* damage = enemiesController.Get()) damage->OnDeath();
        return;
    }
    if (GameManager* flow = GameManager::Instance()) flow->LevelFailed();
}

void EnemyNavMesh::MoveToPlayer() {
    ChangeEnemyState(EnemyState::Run);
    // Never reset, so an enemy that loses the hero and chases again does not announce itself a
    // second time.
    if (!woken_) {
        woken_ = true;
        OnWake();
    }
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(targetTransform->position());
}

void EnemyNavMesh::ChangeEnemyState(EnemyState state) {
    // Update asks for a state every frame; without this test the trigger would be set again each
    // time.
    if (state == enemyState) return;
    enemyState = state;
    if (engine::Animator* model = animator.Get()) model->SetTrigger(TriggerOf(state));
}

void EnemyNavMesh::OnAttacking() {
    engine::Transform& body = transform();
    const engine::Vec3 position = body.position();
    const engine::Vec3 from = targetTransform ? targetTransform->position() : position;
    // Only the ground part of the unit direction is used: a height difference shortens the push.
    const engine::Vec3 away = engine::Math::Normalized(position - from);
    const engine::Vec3 pushed(position.x + away.x * bossAttackedBackDistance, position.y,
                              position.z + away.z * bossAttackedBackDistance);
    const engine::Ref<EnemyNavMesh> self(this);
    // The tweens may outlast the enemy, so the callback holds a reference it can test instead of a
    // bare pointer.
    const auto done = [self] {
        if (EnemyNavMesh* enemy = self.Get()) enemy->OnAttacked();
    };
    engine::Tween::Move(body, pushed, kKnockBackSeconds).OnComplete(done);
    const engine::Vec3 scale = body.localScale();
    // At the default factor 0.8 a scale of 1 falls to about 0.21 after seven hits; the eighth
    // would give 0.17, so that hit only pushes. The move tween alone then ends the hit state.
    if (scale.x * bossAttackedScaled < kSmallestScale) return;
    engine::Tween::Scale(body, scale * bossAttackedScaled, kKnockBackSeconds).OnComplete(done);
}

std::shared_ptr<const engine::AnimatorController> EnemyNavMesh::MakeAnimatorController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* state : {"Idle", "Run", "Attack"}) {
        controller->AddState({.name = state, .clip = state});
        controller->AddAnyTransition(state, state);
    }
    return controller;
}

void EnemyNavMesh::OnAttacked() { characterState = CharacterState::Idle; }
