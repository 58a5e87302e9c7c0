/*
 * Latches on the first "Player" contact, then activates each burst's object before playing it,
 * skipping empty references.
 */
#include "game/level/FinishGate.h"

#include "engine/GameObject.h"

void FinishGate::OnTriggerEnter(engine::Collider& other) {
    if (_crossed || !other.gameObject().CompareTag("Player")) return;
    _crossed = true;
    for (const auto& burst : bursts)
        if (engine::ParticleSystem* effect = burst.Get()) {
            effect->gameObject().SetActive(true);
            effect->Play();
        }
}
