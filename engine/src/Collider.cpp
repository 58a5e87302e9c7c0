#include "engine/Collider.h"

#include <algorithm>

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
    if (!live_) return;
    if (enabled)
        Join();
    else
        Leave();
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

Vec3 Collider::worldCenter() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * (t.lossyScale() * center);
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const Transform& t = transform();
    const WorldShape shape = ShapeAt(t.lossyScale());
    const Vec3 centre = worldCenter();
    const Quat turn = t.rotation();
    // In the shape's own frame: centred, unturned.
    const Vec3 local = glm::inverse(turn) * (point - centre);
    Vec3 nearest(0.f);
    float radius = 0.f;
    switch (shape.kind) {
        case WorldShape::Kind::Box:
            return centre + turn * glm::clamp(local, -shape.dims, shape.dims);
        case WorldShape::Kind::Sphere:
            radius = shape.dims.x;
            break;
        case WorldShape::Kind::Capsule:
            radius = shape.dims.x;
            nearest.y = std::clamp(local.y, -0.5f * shape.dims.y, 0.5f * shape.dims.y);
            break;
    }
    // Sphere and capsule: within `radius` of the nearest point of their core (a point or a segment).
    const Vec3 out = local - nearest;
    const float length = glm::length(out);
    if (length > radius)
        nearest += out * (radius / length);
    else
        nearest = local;
    return centre + turn * nearest;
}

float Collider::BoundingRadius() const {
    const WorldShape shape = ShapeAt(transform().lossyScale());
    switch (shape.kind) {
        case WorldShape::Kind::Box:
            return glm::length(shape.dims);
        case WorldShape::Kind::Sphere:
            break;
        case WorldShape::Kind::Capsule:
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
    serial_ = 0;
    slot_ = -1;
}

}  // namespace engine
