#pragma once
// Points on the ground plane sorted into a hashed grid, for "who is near here" among thousands of agents
// at a cost that grows with the agents, not their square. Rebuilt from scratch each frame (a counting
// sort into the table's buckets); nothing is allocated once it has held as many points.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class AgentHash {
public:
    /// Starts a new set of points, sorted into squares of `cellSize` (about the largest distance that
    /// will be asked about). [Units: wu] [Limit: > 0]
    void Begin(float cellSize);
    /// Adds a point; its index is the number of points added before it.
    void Add(Vec3 p);
    /// Sorts the points added since Begin. Queries may follow.
    void Finish();

    /// Calls `visit(index)` for every point in the nine squares around `p`: all points within `cellSize`
    /// of it, and some farther ones. `visit` may be called for points of other squares that share a bucket.
    template <class Visit>
    void ForEachNear(Vec3 p, Visit&& visit) const {
        const int cx = Square(p.x), cz = Square(p.z);
        for (int z = cz - 1; z <= cz + 1; ++z) {
            for (int x = cx - 1; x <= cx + 1; ++x) {
                const std::uint32_t b = Bucket(x, z);
                for (std::uint32_t i = starts_[b]; i < starts_[b + 1]; ++i) visit(order_[i]);
            }
        }
    }

private:
    int Square(float v) const { return static_cast<int>(std::floor(v * inverse_)); }
    std::uint32_t Bucket(int x, int z) const {
        const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & mask_;
    }

    float inverse_ = 1.f;
    std::uint32_t mask_ = 0;
    std::vector<Vec3> points_;
    std::vector<std::uint32_t> buckets_;
    /// starts_[b] .. starts_[b + 1] are the positions in order_ of bucket b's points.
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> order_;
};

}  // namespace engine
