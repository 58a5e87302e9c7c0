/*
 * The enemy component is sought on the entering object itself; without one, nothing is hit.
 */
#include "game/weapons/RocketDame.h"

#include "engine/GameObject.h"
#include "game/enemies/EnemiesController.h"

void RocketDame::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("enemies")) return;
    if (auto* enemy = other.gameObject().GetComponent<EnemiesController>()) enemy->TakeDame();
}
