#include "game/enemies/EnemiesController.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/enemies/EnemyNavMesh.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/TargetList.h"
#include "game/level/CameraShake.h"
#include "game/level/Hero.h"
#include "game/pixels/PixelItem.h"
#include "services/MySound.h"

// NOTE: EnemyNavMesh overrides this with its own creation step, so it never runs for one.
void EnemiesController::Awake() { enemyNavMesh = GetComponent<EnemyNavMesh>(); }

void EnemiesController::TakeDame() {
    // A dying enemy can no longer be hit: a late hit in its last frame must not undo DeadState.
    if (characterState == CharacterState::DeadState) return;
    // One of BreakDown1..3, each as likely.
    const int pick = engine::Random::Range(1, 4);
    if (MySound* sound = MySound::Instance.Get())
        sound->PlaySound(static_cast<MySound::Sound>(MySound::BreakDown1 + pick - 1));
    if (HitFlash* flash = GetComponent<HitFlash>()) flash->Flash();
    health -= 1;
    // At or below zero, so that an enemy given no health dies of its first hit instead of living forever.
    if (health <= 0) {
        OnDeath();
        return;
    }
    CameraShake::Kick(HitShake);
    characterState = CharacterState::IsAttacked;
    OnAttacking();
}

void EnemiesController::OnAttacking() {
    if (characterState == CharacterState::DeadState) return;
    if (EnemyNavMesh* movement = enemyNavMesh.Get()) movement->OnAttacking();
}

void EnemiesController::OnDeath() {
    if (characterState == CharacterState::DeadState) return;
    characterState = CharacterState::DeadState;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(false);
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (TargetList* targets = TargetList::Instance()) targets->DestroyEnemy(transform());
    CameraShake::Kick(BurstShake);
    CreatePixel();
    engine::GameObject::Destroy(&gameObject());
}

void EnemiesController::CreatePixel() {
    const engine::Vec3 at = transform().position();
    const Hero* hero = Hero::Instance();
    engine::Transform* parent = hero ? hero->pixelParent.Get() : nullptr;
    for (std::int32_t i = 0; i < pixelPerEnemy; ++i) {
        engine::GameObject* piece = engine::Templates::Instantiate(pixelPrefab);
        // An unknown template has been reported once by the engine; the rest would only repeat it.
        if (!piece) return;
        if (auto* item = piece->GetComponentInChildren<PixelItem>(true)) item->ActivePixel(at, i);
        piece->transform().SetParent(parent, true);
    }
}
