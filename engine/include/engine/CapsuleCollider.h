#pragma once
// A capsule collider standing along the local Y axis: a cylinder with a half sphere at each end. The
// height scales with the world scale's Y, the radius with the larger of X and Z.
#include "engine/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, Vec3 offset = Vec3(0.f))
        : radius(radius), height(height) {
        center = offset;
    }

    /// Before the transform's scale. [Units: wu] [Limit: > 0]
    float radius;
    /// End to end, caps included, before the transform's scale; a height below twice the radius gives a
    /// sphere. [Units: wu]
    float height;

    WorldShape ShapeAt(Vec3 scale) const override;
};

}  // namespace engine
