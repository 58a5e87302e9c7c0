#pragma once
// How a navigation mesh is baked: the size and reach of the agent it is made for, and the voxel grid the
// level is sampled on. The defaults suit a human-sized agent; a finer grid gives a tighter mesh and a
// slower bake.
namespace engine {

struct NavMeshBuildSettings {
    /// How walkable space is cut into regions before it becomes polygons.
    enum class Partition {
        /// Best polygons, slowest; the default.
        Watershed,
        /// Fastest; long thin polygons in open areas.
        Monotone,
        /// Between the two in speed and shape.
        Layers,
    };

    /// Agents keep this far from walls and edges. [Units: wu] [Limit: > 0]
    float agentRadius = 0.5f;
    /// Free height an agent needs above the floor. [Units: wu] [Limit: > 0]
    float agentHeight = 2.f;
    /// Highest step an agent walks up or down; higher walls block, deeper drops are edges. [Units: wu]
    /// [Limit: >= 0]
    float agentMaxClimb = 0.4f;
    /// Steepest walkable slope. [Units: degrees] [Limit: 0..89]
    float agentMaxSlope = 45.f;
    /// Horizontal voxel size. [Units: wu] [Limit: > 0; about agentRadius / 2]
    float cellSize = 0.25f;
    /// Vertical voxel size; the mesh surface lies up to this above the geometry. [Units: wu] [Limit: > 0]
    float cellHeight = 0.1f;
    /// Walkable islands smaller than this are dropped. [Units: wu²] [Limit: >= 0]
    float minRegionArea = 2.f;
    /// Regions smaller than this are merged into a neighbour when they can be. [Units: wu²] [Limit: >= 0]
    float mergeRegionArea = 20.f;
    /// Longest polygon edge along a wall; 0: no limit. [Units: wu] [Limit: >= 0]
    float maxEdgeLength = 12.f;
    /// How far a simplified wall outline may stray from the voxels. [Units: cells] [Limit: >= 0]
    float maxEdgeError = 1.3f;
    /// Spacing of the height samples that make the surface follow uneven floors; below 0.9 cells: none.
    /// [Units: wu] [Limit: >= 0]
    float detailSampleDistance = 1.5f;
    /// Largest height error of the detailed surface. [Units: wu] [Limit: >= 0]
    float detailSampleMaxError = 0.1f;
    Partition partition = Partition::Watershed;
};

}  // namespace engine
