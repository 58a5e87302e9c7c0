#include "engine/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    velocityChanged_ = true;
}

void Rigidbody::AddForce(Vec3 force) { force_ += force; }

void Rigidbody::OnEnable() {
    // Colliders that entered the world before this body existed become part of it.
    if (PhysicsWorld* world = Engine::Current().FindModule<PhysicsWorld>()) world->Attach(*this);
}

}  // namespace engine
