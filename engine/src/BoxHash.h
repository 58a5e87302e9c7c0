#pragma once
// Boxes seen from above, sorted into a hashed grid of squares, for "which boxes may overlap this one"
// among thousands at a cost that grows with the boxes, not their square. A box goes into every square
// its extent covers. Rebuilt from scratch each time (a counting sort into the table's buckets); nothing
// is allocated once it has held as many boxes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class BoxHash {
public:
    /// Starts a new set of boxes, sorted into squares of `cellSize`. [Units: wu] [Limit: > 0]
    void Begin(float cellSize);
    /// Adds the box from `lo` to `hi` (world corners); its index is the number of boxes added before it.
    void Add(Vec3 lo, Vec3 hi);
    /// Sorts the boxes added since Begin. Queries may follow.
    void Finish();
    std::size_t size() const { return boxes_.size(); }

    /// Calls `visit(index)` once for every box whose extent meets the box from `lo` to `hi`.
    template <class Visit>
    void ForEachMeeting(Vec3 lo, Vec3 hi, Visit&& visit) {
        if (boxes_.empty()) return;
        ++stamp_;
        const int x0 = Square(lo.x), x1 = Square(hi.x), z0 = Square(lo.z), z1 = Square(hi.z);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t b = Bucket(x, z);
                for (std::uint32_t i = starts_[b]; i < starts_[b + 1]; ++i) {
                    const std::uint32_t index = order_[i];
                    if (seen_[index] == stamp_) continue;
                    seen_[index] = stamp_;
                    const Box& box = boxes_[index];
                    if (box.lo.x > hi.x || box.hi.x < lo.x || box.lo.y > hi.y || box.hi.y < lo.y || box.lo.z > hi.z ||
                        box.hi.z < lo.z)
                        continue;
                    visit(index);
                }
            }
        }
    }

private:
    struct Box {
        Vec3 lo, hi;
    };
    int Square(float v) const { return static_cast<int>(std::floor(v * inverse_)); }
    std::uint32_t Bucket(int x, int z) const {
        const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & mask_;
    }

    float inverse_ = 1.f;
    std::uint32_t mask_ = 0;
    std::vector<Box> boxes_;
    /// One entry per square a box covers: its bucket and the box.
    std::vector<std::uint32_t> entryBuckets_;
    std::vector<std::uint32_t> entryBoxes_;
    /// starts_[b] .. starts_[b + 1] are the positions in order_ of bucket b's boxes.
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> order_;
    /// Query number at which each box was last visited, so that a box in several squares is met once.
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
};

}  // namespace engine
