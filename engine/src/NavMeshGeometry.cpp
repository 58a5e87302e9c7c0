/*
 * Turns primitives into one world-space triangle soup for the bake. Box and plane place their
 * corners directly; cylinder, sphere and capsule are described as a bottom-to-top profile of rings
 * that AddLathe sweeps around local Y. All shapes append through AddVertex and then AddFacing,
 * which reads the stored vertices back to settle the winding, so vertices must be added before the
 * triangles that use them.
 */
#include "NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr int kRoundSides = 16;
constexpr int kSphereRings = 8;
constexpr float kPi = 3.14159265358979f;

/// Rings of a hemisphere of `radius` about `centreY`, from its equator (excluded) to its pole;
/// `up` picks the upper or the lower half.
void AddHemisphere(std::vector<float>& radii, std::vector<float>& heights, float radius, float centreY, bool up) {
    const int steps = kSphereRings / 2;
    // With 4 steps the angles are 22.5, 45, 67.5 and 90 degrees. The last radius is set to exactly
    // 0 because a rounded cosine need not be, and AddLathe recognises a pole by its radius.
    for (int i = 1; i <= steps; ++i) {
        float angle = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        float r = i == steps ? 0.f : radius * std::cos(angle);
        radii.push_back(r);
        heights.push_back(centreY + (up ? 1.f : -1.f) * radius * std::sin(angle));
    }
}

}  // namespace

NavMeshGeometry NavMeshGeometry::Collect(const GameObject& root) {
    NavMeshGeometry geometry;
    for (const Primitive* p : root.GetComponentsInChildren<Primitive>())
        if (p->navigationStatic) geometry.AddPrimitive(*p);
    return geometry;
}

void NavMeshGeometry::AddPrimitive(const Primitive& primitive) {
    const glm::mat4 m = primitive.transform().localToWorldMatrix();
    const Vec3 s = primitive.size;
    // Round shapes read size.x as the diameter and, except for the sphere, size.y as the height;
    // their size.z is ignored. A plane ignores size.y.
    switch (primitive.shape) {
        case Primitive::Shape::Box:
            AddBox(m, s);
            break;
        case Primitive::Shape::Cylinder:
            AddCylinder(m, s.x, s.y);
            break;
        case Primitive::Shape::Sphere:
            AddSphere(m, s.x);
            break;
        case Primitive::Shape::Capsule:
            AddCapsule(m, s.x, s.y);
            break;
        case Primitive::Shape::Plane:
            AddPlane(m, s.x, s.z);
            break;
    }
}

int NavMeshGeometry::AddVertex(const glm::mat4& toWorld, Vec3 local) {
    const Vec3 w = Vec3(toWorld * Vec4(local, 1.f));
    vertices_.insert(vertices_.end(), {w.x, w.y, w.z});
    return vertexCount() - 1;
}

// The test uses world positions, so a mirroring transform that flips the winding is corrected too.
// For a = (0,0,0), b = (1,0,0), c = (0,0,1) the normal is (0,-1,0); with the inside at (0,-1,0)
// the dot product is -1, so b and c are swapped.
void NavMeshGeometry::AddFacing(int a, int b, int c, Vec3 inside) {
    auto at = [this](int i) { return Vec3(vertices_[3 * i], vertices_[3 * i + 1], vertices_[3 * i + 2]); };
    const Vec3 va = at(a), vb = at(b), vc = at(c);
    // The bake takes cross(b - a, c - a) as the face normal: make it point away from the inside.
    const Vec3 normal = glm::cross(vb - va, vc - va);
    const Vec3 outward = (va + vb + vc) / 3.f - inside;
    if (glm::dot(normal, outward) < 0.f) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

void NavMeshGeometry::AddBox(const glm::mat4& toWorld, Vec3 size) {
    const Vec3 h = size * 0.5f;
    const int first = vertexCount();
    for (int i = 0; i < 8; ++i)
        AddVertex(toWorld, Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    const Vec3 inside = Vec3(toWorld * Vec4(0.f, 0.f, 0.f, 1.f));
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Two triangles per face.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Each row walks round its face, so splitting at the first and third corner gives two
    // triangles that cover it. The direction of the walk does not matter, as AddFacing corrects
    // it.
    for (const auto& f : kFaces) {
        AddFacing(first + f[0], first + f[1], first + f[2], inside);
        AddFacing(first + f[0], first + f[2], first + f[3], inside);
    }
}

void NavMeshGeometry::AddLathe(const glm::mat4& toWorld, const std::vector<Ring>& profile, int sides) {
    // The local origin serves as the inside point for every triangle, so the profile must enclose
    // it and bulge outwards everywhere.
    const Vec3 inside = Vec3(toWorld * Vec4(0.f, 0.f, 0.f, 1.f));
    // First vertex of each ring; a pole has one vertex, a ring `sides`.
    std::vector<int> start;
    for (const Ring& ring : profile) {
        start.push_back(vertexCount());
        if (ring.radius <= 0.f) {
            AddVertex(toWorld, Vec3(0.f, ring.y, 0.f));
            continue;
        }
        for (int s = 0; s < sides; ++s) {
            float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(sides);
            AddVertex(toWorld, Vec3(ring.radius * std::cos(a), ring.y, ring.radius * std::sin(a)));
        }
    }
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        const bool lowPole = profile[r].radius <= 0.f, highPole = profile[r + 1].radius <= 0.f;
        // Two neighbouring poles span no surface.
        if (lowPole && highPole) continue;
        for (int s = 0; s < sides; ++s) {
            // The last segment wraps to vertex 0, which closes the solid without a duplicate seam.
            const int n = (s + 1) % sides;
            const int a0 = start[r] + (lowPole ? 0 : s), a1 = start[r] + (lowPole ? 0 : n);
            const int b0 = start[r + 1] + (highPole ? 0 : s), b1 = start[r + 1] + (highPole ? 0 : n);
            // Each segment between two rings is a quad of two triangles. At a pole two of its
            // corners are the same vertex, so the triangle that would have no area is left out. A
            // 16-sided cylinder thus gets 16 + 32 + 16 = 64 triangles.
            if (!lowPole) AddFacing(a0, a1, b0, inside);
            if (!highPole) AddFacing(a1, b1, b0, inside);
        }
    }
}

void NavMeshGeometry::AddCylinder(const glm::mat4& toWorld, float diameter, float height) {
    const float r = diameter * 0.5f, h = height * 0.5f;
    // The poles lie at the same height as the rims, which makes the end caps flat.
    AddLathe(toWorld, {{0.f, -h}, {r, -h}, {r, h}, {0.f, h}}, kRoundSides);
}

void NavMeshGeometry::AddSphere(const glm::mat4& toWorld, float diameter) { AddCapsule(toWorld, diameter, diameter); }

void NavMeshGeometry::AddCapsule(const glm::mat4& toWorld, float diameter, float height) {
    const float r = diameter * 0.5f;
    // Half the straight section: diameter 1 and height 2 give 0.5, with poles at -1 and 1. A
    // height below the diameter gives 0, a sphere.
    const float half = std::max(0.f, height * 0.5f - r);
    std::vector<float> radii, heights;
    AddHemisphere(radii, heights, r, -half, false);
    std::vector<Ring> profile;
    // The rings were made from equator to pole, so the lower half is read backwards to keep the
    // profile running upwards.
    for (std::size_t i = radii.size(); i-- > 0;) profile.push_back({radii[i], heights[i]});
    profile.push_back({r, -half});
    // Without a straight section both equators coincide, and a second one would add a band of
    // triangles without area.
    if (half > 0.f) profile.push_back({r, half});
    radii.clear();
    heights.clear();
    AddHemisphere(radii, heights, r, half, true);
    for (std::size_t i = 0; i < radii.size(); ++i) profile.push_back({radii[i], heights[i]});
    AddLathe(toWorld, profile, kRoundSides);
}

void NavMeshGeometry::AddPlane(const glm::mat4& toWorld, float sizeX, float sizeZ) {
    const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
    const int a = AddVertex(toWorld, Vec3(-x, 0.f, -z));
    const int b = AddVertex(toWorld, Vec3(x, 0.f, -z));
    const int c = AddVertex(toWorld, Vec3(x, 0.f, z));
    const int d = AddVertex(toWorld, Vec3(-x, 0.f, z));
    // Facing local +Y: a point just below the plane counts as its inside.
    const Vec3 below = Vec3(toWorld * Vec4(0.f, -1.f, 0.f, 1.f));
    // Both triangles share the diagonal from a to c.
    AddFacing(a, b, c, below);
    AddFacing(a, c, d, below);
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    triangles_.clear();
}

}  // namespace engine
