#pragma once
// Bakes a navigation mesh from level triangles with Recast: voxelise, keep what an agent can stand on,
// close the ground under carving boxes, shrink by the agent radius, cut into convex polygons. The level
// is baked in square tiles of 64 cells, several at once on worker threads, and the tiles are joined into
// one Detour mesh. Detour types stay behind a forward declaration.
#include <array>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/NavMeshBuildSettings.h"

class dtNavMesh;

namespace engine {

class NavMeshGeometry;

class NavMeshBuilder {
public:
    /// A box under which the mesh is closed (a carving obstacle), by its eight world-space corners.
    struct Carve {
        std::array<Vec3, 8> corners{};
    };
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;

    /// The mesh, or nullptr (with a warning in the log) when nothing walkable came out or the level needs
    /// more than 16384 tiles at this cell size.
    static MeshPtr Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                         const std::vector<Carve>& carves);
};

}  // namespace engine
