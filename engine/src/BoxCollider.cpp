/*
 * Scales a box to half extents, with abs keeping mirrored scales positive.
 */
#include "engine/BoxCollider.h"

namespace engine {

Collider::WorldShape BoxCollider::ShapeAt(Vec3 scale) const {
    return {WorldShape::Kind::Box, glm::abs(size * scale) * 0.5f};
}

}  // namespace engine
