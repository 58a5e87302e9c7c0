#pragma once
// Queries on the navigation mesh in use (see NavMeshSurface), for gameplay and bots. Without a mesh every
// query fails (a raycast is blocked at its start). Points are snapped to the mesh within 2 wu sideways
// and 4 wu up or down.
#include <vector>

#include "engine/Math.h"

namespace engine {

class NavMesh {
public:
    /// The corners of the shortest path over the mesh from `from` to `to` (both ends included). True only
    /// when the path reaches `to`; when `to` cannot be reached, `corners` still holds the path to the
    /// reachable point nearest it, and it is empty when either end is off the mesh.
    static bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
    /// The point of the mesh nearest `point`, if one is within `maxDistance`. [Units: wu]
    static bool SamplePosition(Vec3 point, float maxDistance, Vec3& hit);
    /// Walks a straight line over the mesh from `from` towards `to`: true when an edge of the mesh stops
    /// it, with `hit` where (`from` when `from` is off the mesh); false with `hit` = `to` when it gets
    /// there.
    static bool Raycast(Vec3 from, Vec3 to, Vec3& hit);
    /// A mesh is in use.
    static bool IsBuilt();
    /// The mesh's walkable polygons as triangles, three corners each (empty without a mesh); for
    /// pictures and tools, not for every frame.
    static void Triangles(std::vector<Vec3>& corners);
};

}  // namespace engine
