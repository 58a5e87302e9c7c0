/*
 * Ends the hit state in the same call that set it, so the chase loses no frame and no knock-back
 * tween starts.
 */
#include "game/enemies/Brute.h"

#include "services/MySound.h"

void Brute::OnAttacking() {
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(MySound::BruteStomp, 1.4f);
    OnAttacked();
}

void Brute::OnWake() {
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(MySound::BruteStomp);
}
