#pragma once
// Whether two collider shapes, as placed in the world, overlap or touch: boxes, spheres and capsules in
// any pairing, exactly (separating axes for two boxes, nearest points for the rest). For the colliders
// the physics world tests itself instead of Bullet (swarm layers).
#include "engine/Collider.h"
#include "engine/Math.h"

namespace engine {

class ShapeOverlap {
public:
    /// A shape in the world: its world shape (half extents, radius ...), the centre and the rotation.
    struct Placed {
        Collider::WorldShape shape;
        Vec3 centre{0.f};
        Quat rotation = Math::Identity();
    };

    /// They overlap or lie within `slack` of each other. [Units: wu]
    static bool Overlap(const Placed& a, const Placed& b, float slack);
    /// The point of `p`'s shape nearest `point`: `point` itself when inside.
    static Vec3 ClosestPoint(const Placed& p, Vec3 point);
    /// Half extents along the world axes of the box that holds the shape. [Units: wu]
    static Vec3 HalfBounds(const Placed& p);
};

}  // namespace engine
