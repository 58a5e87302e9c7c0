/*
 * Fires the run or idle trigger on an optional animator and turns this object gradually towards a
 * direction.
 */
#include "game/player/IKControl.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

engine::Ref<IKControl> IKControl::_instance;

IKControl* IKControl::Instance() { return _instance.Get(); }

void IKControl::Awake() { _instance = this; }

void IKControl::ChangeState(State state) {
    auto* body = animator.Get();
    if (state == State::Run) {
        if (body) body->SetTrigger("MGRun");
        return;
    }
    if (body) body->SetTrigger("MGIdle");
    engine::Log::Info("MGIdle");
}

void IKControl::LookAt(engine::Vec3 position) {
    const engine::Quat towards = engine::Math::LookRotation(position);
    // A 0.016 s frame at speed 10 gives a weight of 0.16, so the turn needs repeated calls to
    // complete.
    transform().SetRotation(
        engine::Math::Lerp(transform().rotation(), towards, engine::Time::deltaTime() * rotateSpeed));
}
