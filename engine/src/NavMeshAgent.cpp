/*
 * Keeps what the caller asked of an agent in plain fields and ties the agent to the engine's
 * NavMeshWorld between enable and disable. No path is computed here: setters record the request,
 * and distances and warps are passed to the world.
 */
#include "engine/NavMeshAgent.h"

#include "engine/Engine.h"
#include "engine/NavMeshWorld.h"
#include "engine/Transform.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
    // Also covers an agent destroyed without OnDisable (never woke).
    if (auto* world = Engine::Current().FindModule<NavMeshWorld>()) world->Unregister(*this);
}

void NavMeshAgent::OnEnable() { Engine::Current().Module<NavMeshWorld>().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (auto* world = Engine::Current().FindModule<NavMeshWorld>()) world->Unregister(*this);
}

// The target is stored even when this returns false, so the result tells only whether the agent is
// on the mesh now.
bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    hasDestination_ = true;
    destinationChanged_ = true;
    return isOnNavMesh();
}

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    destinationChanged_ = false;
    if (auto* world = Engine::Current().FindModule<NavMeshWorld>()) world->DropPath(*this);
}

void NavMeshAgent::SetVelocity(Vec3 velocity) {
    requestedVelocity_ = velocity;
    velocityRequested_ = true;
    velocity_ = velocity;
}

float NavMeshAgent::remainingDistance() const {
    if (pathPending()) return std::numeric_limits<float>::infinity();
    if (!hasPath_) return 0.f;
    auto* world = Engine::Current().FindModule<NavMeshWorld>();
    return world ? world->RemainingDistance(*this) : 0.f;
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_ || isStopped) return false;
    // A new target counts as pending by itself only while there is no path; with an old path still
    // held, only a queued plan does.
    return planQueued_ || (destinationChanged_ && !hasPath_);
}

bool NavMeshAgent::Warp(Vec3 position) {
    // The transform moves first, so it has moved even when false is returned.
    transform().SetPosition(position);
    auto* world = Engine::Current().FindModule<NavMeshWorld>();
    return world && registered_ && world->Warp(*this, position);
}

}  // namespace engine
