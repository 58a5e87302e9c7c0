#pragma once
// The walkable ground of a navigation mesh as a square grid seen from above: a cell is walkable when its
// centre lies on a polygon of the mesh, and it keeps the height of the mesh there. Flow fields are
// built over it, and agents on a flow field stay on its walkable cells, so they keep the distance from
// walls that the mesh keeps. Two neighbouring walkable cells are joined when an agent can step from one
// to the other: their heights differ by no more than a step and a slope allow.
//
// NOTE: the grid holds one floor per column: where walkable floors lie above one another, it keeps the
// upper one.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshGrid {
public:
    /// Edge of a cell. [Units: wu]
    static constexpr float kCellSize = 0.5f;
    /// No cell: off the grid, or not walkable.
    static constexpr std::int32_t kNone = -1;

    /// Samples `mesh` (through `query`, a query object on it). `maxStep` is the greatest height between
    /// two joined neighbours. [Units: wu]
    void Sample(const dtNavMesh& mesh, const dtNavMeshQuery& query, float maxStep);
    bool empty() const { return cells_.empty(); }

    int width() const { return width_; }
    int depth() const { return depth_; }
    std::int32_t cellCount() const { return width_ * depth_; }

    /// The cell under `p` (any height), or kNone off the grid.
    std::int32_t CellAt(Vec3 p) const {
        const int x = static_cast<int>(std::floor((p.x - originX_) / kCellSize));
        const int z = static_cast<int>(std::floor((p.z - originZ_) / kCellSize));
        if (x < 0 || z < 0 || x >= width_ || z >= depth_) return kNone;
        return z * width_ + x;
    }
    bool Walkable(std::int32_t cell) const { return cell >= 0 && cell < cellCount() && walkable_[cell]; }
    /// Height of the mesh at the cell's centre. [Units: wu]
    float Height(std::int32_t cell) const { return cells_[static_cast<std::size_t>(cell)]; }
    /// World position of the cell's centre, on the mesh.
    Vec3 Centre(std::int32_t cell) const {
        return {originX_ + (static_cast<float>(cell % width_) + 0.5f) * kCellSize, Height(cell),
                originZ_ + (static_cast<float>(cell / width_) + 0.5f) * kCellSize};
    }
    /// The walkable cell of `p`, or the nearest walkable cell within `rings` rings around it; kNone.
    std::int32_t NearestWalkable(Vec3 p, int rings) const;

    /// Neighbour `direction` (0..7: the four sides, then the four corners) of `cell`, or kNone when it is off
    /// the grid, not walkable, a step too high, or a corner reached past a blocked side.
    std::int32_t Neighbour(std::int32_t cell, int direction) const {
        if (!((links_[static_cast<std::size_t>(cell)] >> direction) & 1u)) return kNone;
        return cell + kDx[direction] + kDz[direction] * width_;
    }
    /// The neighbours of `cell` one can step to, one bit per direction.
    std::uint8_t Links(std::int32_t cell) const { return links_[static_cast<std::size_t>(cell)]; }
    /// Offsets of the eight directions in cells along x and z.
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
    static constexpr int kDz[8] = {0, 0, 1, -1, 1, 1, -1, -1};

    /// `from` moved to `to` (at most one cell away), kept on walkable cells joined to the one it starts in:
    /// a move into a cell that is not slides along the side it would cross, or stops. Heights are left to
    /// the caller.
    Vec3 Move(Vec3 from, Vec3 to) const;

private:
    bool Joined(std::int32_t a, std::int32_t b) const;
    /// The bits of Neighbour, worked out once when sampled.
    std::uint8_t FindLinks(std::int32_t cell) const;

    float originX_ = 0.f;
    float originZ_ = 0.f;
    int width_ = 0;
    int depth_ = 0;
    float maxStep_ = 0.f;
    std::vector<float> cells_;
    std::vector<std::uint8_t> walkable_;
    std::vector<std::uint8_t> links_;
};

}  // namespace engine
