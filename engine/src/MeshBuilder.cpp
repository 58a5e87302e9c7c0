/*
 * Builds each primitive shape as a fresh list of vertices and indices. Add and Triangle append to
 * the mesh, Ring, Band, Fan and BoxFace build on them, and the shape methods combine these.
 * Indices are positions in the vertex list, so the helpers rely on vertices being appended and
 * never moved, and on the kSegments vertices of a ring lying next to each other.
 */
#include "MeshBuilder.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

using Vertex = MeshData::Vertex;

std::uint16_t Add(MeshData& mesh, Vec3 position, float cap = 0.f, Vec2 face = Vec2(0.5f)) {
    mesh.vertices.push_back({position, cap, face});
    // Indices are 16 bits wide, which limits a mesh to 65536 vertices; the largest here, the
    // sphere, has 1 + 7 * 12 + 1 = 86.
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

void Triangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void Quad(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(mesh, a, b, c);
    Triangle(mesh, a, c, d);
}

/// One face of the unit cube: its centre's direction and two axes along it.
void BoxFace(MeshData& mesh, Vec3 normal, Vec3 u, Vec3 v) {
    // The corners run from u towards v. In the calls below, the cross product of u and v points
    // against the direction the face looks; a new face must keep to that or it winds the other
    // way.
    const Vec3 centre = normal * 0.5f;
    const std::uint16_t a = Add(mesh, centre - u * 0.5f - v * 0.5f, 0.f, {0.f, 0.f});
    const std::uint16_t b = Add(mesh, centre + u * 0.5f - v * 0.5f, 0.f, {1.f, 0.f});
    const std::uint16_t c = Add(mesh, centre + u * 0.5f + v * 0.5f, 0.f, {1.f, 1.f});
    const std::uint16_t d = Add(mesh, centre - u * 0.5f + v * 0.5f, 0.f, {0.f, 1.f});
    Quad(mesh, a, b, c, d);
}

/// A ring of kSegments vertices at height y with radius r; returns the first index.
std::uint16_t Ring(MeshData& mesh, float y, float r, float cap = 0.f) {
    const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (int i = 0; i < MeshBuilder::kSegments; ++i) {
        // Steps of 30 degrees from +X towards +Z, so vertex 3 lies at (0, y, r). The start is not
        // repeated at 360 degrees.
        const float angle = 2.f * kPi * static_cast<float>(i) / MeshBuilder::kSegments;
        Add(mesh, {r * std::cos(angle), y, r * std::sin(angle)}, cap);
    }
    return first;
}

/// Side quads between two rings made by Ring.
void Band(MeshData& mesh, std::uint16_t lower, std::uint16_t upper) {
    for (int i = 0; i < MeshBuilder::kSegments; ++i) {
        // Wraps round at the end: vertex 11 joins vertex 0.
        const auto j = static_cast<std::uint16_t>((i + 1) % MeshBuilder::kSegments);
        const auto k = static_cast<std::uint16_t>(i);
        Quad(mesh, lower + k, lower + j, upper + j, upper + k);
    }
}

/// Triangles from a pole vertex to a ring.
void Fan(MeshData& mesh, std::uint16_t pole, std::uint16_t ring) {
    for (int i = 0; i < MeshBuilder::kSegments; ++i) {
        const auto j = static_cast<std::uint16_t>((i + 1) % MeshBuilder::kSegments);
        Triangle(mesh, pole, ring + static_cast<std::uint16_t>(i), ring + j);
    }
}

/// Rings of a hemisphere from the pole (exclusive) to the equator (inclusive), on the side `sign`.
/// Returns the first index of the ring next to the pole; rings follow one another.
std::uint16_t HemisphereRings(MeshData& mesh, int rings, float sign, float cap) {
    const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (int ring = 1; ring <= rings; ++ring) {
        // With 3 rings phi is 30, 60 and 90 degrees: the radii are 0.25, 0.433 and 0.5 at heights
        // 0.433, 0.25 and 0, times sign.
        const float phi = 0.5f * kPi * static_cast<float>(ring) / static_cast<float>(rings);
        Ring(mesh, sign * 0.5f * std::cos(phi), 0.5f * std::sin(phi), cap);
    }
    return first;
}

}  // namespace

MeshData MeshBuilder::Build(Primitive::Shape shape) {
    switch (shape) {
        case Primitive::Shape::Box:
            return Box();
        case Primitive::Shape::Sphere:
            return Sphere();
        case Primitive::Shape::Cylinder:
            return Cylinder();
        case Primitive::Shape::Capsule:
            return Capsule();
        case Primitive::Shape::Plane:
            return Plane();
    }
    return Box();
}

MeshData MeshBuilder::Box() {
    MeshData mesh;
    BoxFace(mesh, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    BoxFace(mesh, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    BoxFace(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    BoxFace(mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
    BoxFace(mesh, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
    BoxFace(mesh, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    return mesh;
}

MeshData MeshBuilder::Sphere() {
    MeshData mesh;
    const std::uint16_t top = Add(mesh, {0.f, 0.5f, 0.f});
    std::uint16_t previous = 0;
    // The poles are single vertices, so only rings 1 to 7 are made here; ring 4 is the equator,
    // with y 0 and radius 0.5.
    for (int ring = 1; ring < kSphereRings; ++ring) {
        const float theta = kPi * static_cast<float>(ring) / kSphereRings;
        const std::uint16_t current = Ring(mesh, 0.5f * std::cos(theta), 0.5f * std::sin(theta));
        if (ring == 1)
            Fan(mesh, top, current);
        else
            Band(mesh, current, previous);
        previous = current;
    }
    Fan(mesh, Add(mesh, {0.f, -0.5f, 0.f}), previous);
    return mesh;
}

MeshData MeshBuilder::Cylinder() {
    MeshData mesh;
    const std::uint16_t lower = Ring(mesh, -0.5f, 0.5f);
    const std::uint16_t upper = Ring(mesh, 0.5f, 0.5f);
    Band(mesh, lower, upper);
    // The caps reuse the vertices of the side rings; only the two centres are added.
    Fan(mesh, Add(mesh, {0.f, 0.5f, 0.f}), upper);
    Fan(mesh, Add(mesh, {0.f, -0.5f, 0.f}), lower);
    return mesh;
}

MeshData MeshBuilder::Capsule() {
    MeshData mesh;
    const std::uint16_t top = Add(mesh, {0.f, 0.5f, 0.f}, 1.f);
    const std::uint16_t upperRings = HemisphereRings(mesh, kCapRings, 1.f, 1.f);
    const std::uint16_t bottom = Add(mesh, {0.f, -0.5f, 0.f}, -1.f);
    const std::uint16_t lowerRings = HemisphereRings(mesh, kCapRings, -1.f, -1.f);
    Fan(mesh, top, upperRings);
    Fan(mesh, bottom, lowerRings);
    for (int ring = 1; ring < kCapRings; ++ring) {
        const auto step = static_cast<std::uint16_t>(kSegments);
        // Rings are numbered from the pole outwards, so in the top half the lower ring is the one
        // with the higher number, and in the bottom half the one with the smaller number.
        Band(mesh, upperRings + step * static_cast<std::uint16_t>(ring),
             upperRings + step * static_cast<std::uint16_t>(ring - 1));
        Band(mesh, lowerRings + step * static_cast<std::uint16_t>(ring - 1),
             lowerRings + step * static_cast<std::uint16_t>(ring));
    }
    // The tube joins the two equators.
    const auto last = static_cast<std::uint16_t>(kSegments * (kCapRings - 1));
    // Both equators lie at y = 0, so the tube has no height in the unit mesh. They differ only in
    // cap, which is why each end needs an equator of its own; last is 12 * 2 = 24, the offset of
    // each end's third ring.
    Band(mesh, lowerRings + last, upperRings + last);
    return mesh;
}

MeshData MeshBuilder::Plane() {
    MeshData mesh;
    // A zero normal puts the square at y = 0 instead of half a unit off the origin.
    BoxFace(mesh, {0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    return mesh;
}

}  // namespace engine
