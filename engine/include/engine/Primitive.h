#pragma once
// A solid shape drawn at its object's transform: the level geometry, pads, cubes and the parts of voxel
// models are made of these. The renderer draws them; the navigation bake reads the ones marked static.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Primitive : public Component {
public:
    enum class Shape { Box, Sphere, Cylinder, Capsule, Plane };

    explicit Primitive(Shape shape = Shape::Box, Vec3 size = Vec3(1.f), Color color = Color(1.f))
        : shape(shape), size(size), color(color) {}

    Shape shape;
    /// Extent along the local axes before the transform's scale. [Units: wu] A sphere uses x as its
    /// diameter; a cylinder and a capsule use x as diameter and y as height; a plane lies in local XZ.
    Vec3 size;
    /// Colour and opacity, multiplied with the material's.
    Color color;
    /// Material resource path ("Materials/Gray"); empty: plain colour.
    std::string material;
    /// Part of the level's fixed geometry: baked into the navigation mesh of a surface above it.
    bool navigationStatic = false;
    /// Drawn when true.
    bool visible = true;
    /// Side of the squares of a checked pattern laid on the shape's upward faces in world axes, every
    /// other square darker by tileContrast (tiled ground, paving). [Units: wu] [Limit: >= 0; 0: plain]
    float tileSize = 0.f;
    /// How much darker the dark squares are: 0.1 a shade, 1 black (a chequered flag). [Limit: 0..1]
    float tileContrast = 0.1f;
};

}  // namespace engine
