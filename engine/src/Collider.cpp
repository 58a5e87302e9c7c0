/*
 * Keeps a collider's place in the physics world in line with its enabled flag and life cycle, and
 * answers world-space questions from the shape that ShapeAt gives. It is in the world only while
 * both live_ and enabled_ hold. A serial_ of 0 means it is outside, which makes repeated Join or
 * Leave calls do nothing.
 */
#include "engine/Collider.h"

#include "ShapeOverlap.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace engine {

Collider::~Collider() { Leave(); }

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before OnEnable only the flag is stored; OnEnable then reads it.
    if (!live_) return;
    if (enabled)
        Join();
    else
        Leave();
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

Vec3 Collider::worldCenter() const {
    const Transform& t = transform();
    // The offset is scaled, then rotated, then moved: center (1, 0, 0) at scale 2 and position (5,
    // 0, 0), unrotated, gives (7, 0, 0).
    return t.position() + t.rotation() * (t.lossyScale() * center);
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const Transform& t = transform();
    return ShapeOverlap::ClosestPoint({ShapeAt(t.lossyScale()), worldCenter(), t.rotation()}, point);
}

float Collider::BoundingRadius() const {
    const WorldShape shape = ShapeAt(transform().lossyScale());
    switch (shape.kind) {
        case WorldShape::Kind::Box:
            // The dims are half extents, so their length reaches a corner.
            return glm::length(shape.dims);
        case WorldShape::Kind::Sphere:
            break;
        case WorldShape::Kind::Capsule:
            // One cap plus half the straight part: 0.5 + 0.5 * 1 = 1.
            return shape.dims.x + 0.5f * shape.dims.y;
    }
    return shape.dims.x;
}

void Collider::OnEnable() {
    live_ = true;
    if (enabled_) Join();
}

void Collider::OnDisable() {
    live_ = false;
    Leave();
}

void Collider::OnDestroy() { Leave(); }

void Collider::Join() {
    if (serial_ != 0) return;
    Engine::Current().Module<PhysicsWorld>().Add(*this);
}

void Collider::Leave() {
    if (serial_ == 0) return;
    if (Engine::HasCurrent())
        if (PhysicsWorld* world = Engine::Current().FindModule<PhysicsWorld>()) world->Remove(*this);
    // Reset even when the engine or its physics world is already gone.
    serial_ = 0;
    slot_ = -1;
}

}  // namespace engine
