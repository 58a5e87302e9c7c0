#pragma once
// Builds the unit meshes of the primitive shapes in a low-poly style: few faces, so that the fragment
// shader's flat shading shows every facet. Each mesh spans -0.5..0.5 on every axis it has, so that a
// primitive's size is its scale:
//   Box       a cube with four vertices per face (face coordinates for the outline)
//   Sphere    a 12 x 8 latitude-longitude sphere, diameter 1
//   Cylinder  12 sides and two caps, diameter 1, height 1 along Y
//   Capsule   a 12-sided tube with two 3-ring hemispheres; the hemisphere vertices are marked (cap) so
//             that the vertex shader keeps the ends round for any height
//   Plane     one square in XZ facing +Y
#include "MeshData.h"
#include "engine/Primitive.h"

namespace engine {

class MeshBuilder {
public:
    /// Sides around the round shapes.
    static constexpr int kSegments = 12;
    /// Rings of latitude of the sphere (pole to pole).
    static constexpr int kSphereRings = 8;
    /// Rings of latitude of each capsule end (pole to equator).
    static constexpr int kCapRings = 3;

    static MeshData Build(Primitive::Shape shape);
    static MeshData Box();
    static MeshData Sphere();
    static MeshData Cylinder();
    static MeshData Capsule();
    static MeshData Plane();
};

}  // namespace engine
