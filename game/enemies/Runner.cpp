/*
 * Fills the wake hook, which MoveToPlayer calls once per runner.
 */
#include "game/enemies/Runner.h"

#include "services/MySound.h"

void Runner::OnWake() {
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(MySound::RunnerCall);
}
