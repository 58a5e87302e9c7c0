/*
 * Gives the sphere's world radius by the largest absolute axis scale: radius 0.5 at scale (1, -3,
 * 2) becomes 1.5.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::WorldShape SphereCollider::ShapeAt(Vec3 scale) const {
    Vec3 s = glm::abs(scale);
    float r = std::abs(radius) * std::max({s.x, s.y, s.z});
    return {WorldShape::Kind::Sphere, Vec3{r, 0.f, 0.f}};
}

}  // namespace engine
