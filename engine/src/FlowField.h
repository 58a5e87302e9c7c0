#pragma once
// The way to one destination from the cells of a NavMeshGrid: each walkable cell joined to the
// destination's holds its distance to it along the grid (sides and corners, never past a wall's corner),
// and an agent in a cell walks down the distances. Built by a bucketed Dijkstra search outwards from the
// destination, a budget of cells per call, so that a large field is spread over several frames. The
// search stops a margin beyond the farthest cell it was told it needs (where its agents stand), or covers
// every cell it can reach when told none. Nothing is allocated once a field has been built at its size.
#include <cstdint>
#include <vector>

#include "NavMeshGrid.h"
#include "engine/Math.h"

namespace engine {

class FlowField {
public:
    /// Distance of a cell the search has not reached (yet). [Units: wu]
    static constexpr float kUnreached = 3.0e38f;

    /// Starts a new field towards `destination`, a walkable cell of `grid`, which must outlive the field
    /// or the next Start.
    void Start(const NavMeshGrid& grid, std::int32_t destination);
    /// The search must reach `cell` before it stops (an agent stands there). Once the field is complete,
    /// a cell it did not reach stays unreached.
    void Need(std::int32_t cell);
    /// Settles up to `budget` more cells; returns how many it settled. Once it returns fewer, the field is
    /// complete.
    int Build(int budget);
    bool complete() const { return complete_; }
    std::int32_t destination() const { return destination_; }

    /// Distance from `cell` to the destination along the grid once the field is complete; kUnreached when
    /// the search did not reach it (or is not complete). [Units: wu]
    float Distance(std::int32_t cell) const {
        if (cell < 0 || static_cast<std::size_t>(cell) >= steps_.size()) return kUnreached;
        const std::uint32_t steps = steps_[static_cast<std::size_t>(cell)];
        return steps <= final_ ? static_cast<float>(steps) * kStepLength : kUnreached;
    }
    /// Unit direction (on the ground plane) to walk from `at`, which lies in `cell`: down the distances,
    /// weighted by how steeply each neighbour falls, and straight at `goal` in the last cells. Zero when
    /// the cell is not reached.
    Vec3 Direction(std::int32_t cell, Vec3 at, Vec3 goal) const;
    /// Within this distance of the destination an agent heads straight at its goal. [Units: wu]
    static constexpr float kStraight = 1.5f * NavMeshGrid::kCellSize;

private:
    /// Distances are kept in tenths of a cell along the search: 10 a side, 14 a corner.
    static constexpr std::uint32_t kSide = 10;
    static constexpr std::uint32_t kCorner = 14;
    static constexpr float kStepLength = NavMeshGrid::kCellSize / static_cast<float>(kSide);
    /// Buckets of the search, used round: more than the longest step, a power of two.
    static constexpr std::uint32_t kBuckets = 16;
    /// How far past the last needed cell the search goes on, for agents pushed a little farther out.
    static constexpr std::uint32_t kMarginSteps = 16 * kSide;
    static constexpr std::uint32_t kNoStop = 0xffffffffu;

    /// The search is over: cells reached so far keep their distances, the others stay unreached.
    void Finish(std::uint32_t final);

    const NavMeshGrid* grid_ = nullptr;
    std::int32_t destination_ = NavMeshGrid::kNone;
    bool complete_ = false;
    /// Per cell, the shortest distance found so far, in steps; kNoStop when none was.
    std::vector<std::uint32_t> steps_;
    /// Distances up to this one are final (none before the field is complete).
    std::uint32_t final_ = 0;
    /// A step to each of the eight neighbours: its offset in the grid's cells, and its length.
    std::int32_t offsets_[8] = {};
    std::vector<std::int32_t> buckets_[kBuckets];
    std::uint32_t current_ = 0;
    std::size_t waiting_ = 0;
    /// Cells the search has still to reach, by a flag per cell, and how many there are.
    std::vector<std::uint8_t> needed_;
    std::size_t neededLeft_ = 0;
    /// The search ends once its distance passes this.
    std::uint32_t stopAt_ = kNoStop;
};

}  // namespace engine
