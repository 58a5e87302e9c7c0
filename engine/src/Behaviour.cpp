/*
 * Keeps a behaviour's enabled flag, its callbacks and its routines in step with the engine. The
 * callbacks run only on a real change of active_, so OnEnable and OnDisable alternate here.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

Behaviour::~Behaviour() {
    // Once the engine is gone there is nothing left to unregister from.
    if (!Engine::HasCurrent()) return;
    Engine::Current().UnregisterBehaviour(*this);
    Engine::Current().routines().StopAll(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& go = gameObject();
    // Only the flag is stored while the object is inactive or not yet awake.
    if (!go.activeInHierarchy() || !awake_) return;
    if (enabled && !active_) {
        // Changed before the callback, so a SetEnabled call inside OnEnable sees the new state.
        active_ = true;
        OnEnable();
        Engine::Current().QueueStart(*this);
    } else if (!enabled && active_) {
        active_ = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object must be active; a disabled behaviour can still start routines.
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("Routine not started: '" + gameObject().name() + "' is inactive");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Behaviour::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }

}  // namespace engine
