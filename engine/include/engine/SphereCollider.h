#pragma once
// A sphere collider around `center`. The radius grows with the largest axis of the world scale, so the
// sphere stays round under non-uniform scale.
#include "engine/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 offset = Vec3(0.f)) : radius(radius) { center = offset; }

    /// Before the transform's scale. [Units: wu] [Limit: > 0]
    float radius;

    WorldShape ShapeAt(Vec3 scale) const override;
};

}  // namespace engine
