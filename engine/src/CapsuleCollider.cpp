/*
 * Scales a capsule, with the wider of x and z setting its radius.
 */
#include "engine/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::WorldShape CapsuleCollider::ShapeAt(Vec3 scale) const {
    Vec3 s = glm::abs(scale);
    float r = std::abs(radius) * std::max(s.x, s.z);
    // Height includes both caps: height 2 and radius 0.5 leave 1; a shorter capsule becomes a
    // sphere.
    float straight = std::max(0.f, std::abs(height) * s.y - 2.f * r);
    return {WorldShape::Kind::Capsule, Vec3{r, straight, 0.f}};
}

}  // namespace engine
