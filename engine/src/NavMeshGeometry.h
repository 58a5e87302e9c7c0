#pragma once
// The fixed level geometry a navigation bake rasterises: world-space triangles made from the primitives
// marked navigation-static. Every solid is closed and its triangles face outwards, so the bake can tell
// floors (facing up) from walls and undersides.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Primitive;

class NavMeshGeometry {
public:
    /// Every navigationStatic primitive on `root` and its active descendants, at their world transforms.
    static NavMeshGeometry Collect(const GameObject& root);

    /// Adds one primitive at its object's world transform (whether or not it is navigation-static).
    void AddPrimitive(const Primitive& primitive);
    /// A box of `size` centred on the local origin.
    void AddBox(const glm::mat4& toWorld, Vec3 size);
    /// An upright cylinder (local Y) of `diameter` and `height`, centred on the local origin.
    void AddCylinder(const glm::mat4& toWorld, float diameter, float height);
    void AddSphere(const glm::mat4& toWorld, float diameter);
    /// An upright capsule; `height` is the whole height, caps included (at least the diameter).
    void AddCapsule(const glm::mat4& toWorld, float diameter, float height);
    /// A one-sided quad in local XZ, facing local +Y.
    void AddPlane(const glm::mat4& toWorld, float sizeX, float sizeZ);
    void Clear();

    bool empty() const { return triangles_.empty(); }
    /// x, y, z of each vertex. [Units: wu]
    const std::vector<float>& vertices() const { return vertices_; }
    /// Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

private:
    /// Radius and height of one ring of a solid of revolution, from bottom to top; radius 0 is a pole.
    struct Ring {
        float radius;
        float y;
    };
    int AddVertex(const glm::mat4& toWorld, Vec3 local);
    /// Adds a triangle turned so that its normal points away from `inside`.
    void AddFacing(int a, int b, int c, Vec3 inside);
    /// A closed solid made by turning `profile` about local Y with `sides` segments.
    void AddLathe(const glm::mat4& toWorld, const std::vector<Ring>& profile, int sides);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
