#pragma once
// A box collider: `size` along the local axes, centred on `center`, scaled by the world scale.
#include "engine/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1.f), Vec3 offset = Vec3(0.f)) : size(size) { center = offset; }

    /// Full extents along the local axes before the transform's scale. [Units: wu] [Limit: > 0]
    Vec3 size;

    WorldShape ShapeAt(Vec3 scale) const override;
};

}  // namespace engine
