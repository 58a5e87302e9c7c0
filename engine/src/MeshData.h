#pragma once
// The vertices and triangles of one unit shape, as the renderer uploads them once and draws them for
// every primitive of that shape (instanced). Built by MeshBuilder; no GPU state here.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct MeshData {
    struct Vertex {
        /// Position in the unit shape (extent 1 along each axis, centred on the origin). [Units: size]
        Vec3 position{0.f};
        /// Which end of a capsule the vertex belongs to: -1 bottom, +1 top, 0 elsewhere. The vertex
        /// shader keeps capsule ends round by moving them along Y instead of stretching them.
        float cap = 0.f;
        /// Place on its face from 0 to 1 in both directions; the fragment shader darkens face borders
        /// from it (the voxel outline). (0.5, 0.5) on faces without borders.
        Vec2 face{0.5f};
    };

    std::vector<Vertex> vertices;
    /// Three indices per triangle.
    std::vector<std::uint16_t> indices;
};

}  // namespace engine
