#include "FlowField.h"

#include <bit>

#include <cmath>

namespace engine {

void FlowField::Start(const NavMeshGrid& grid, std::int32_t destination) {
    grid_ = &grid;
    destination_ = destination;
    const auto cells = static_cast<std::size_t>(grid.cellCount());
    steps_.assign(cells, kNoStop);
    needed_.assign(cells, 0);
    for (auto& bucket : buckets_) bucket.clear();
    for (int d = 0; d < 8; ++d) offsets_[d] = NavMeshGrid::kDx[d] + NavMeshGrid::kDz[d] * grid.width();
    neededLeft_ = 0;
    stopAt_ = kNoStop;
    current_ = 0;
    waiting_ = 0;
    final_ = 0;
    complete_ = false;
    if (!grid.Walkable(destination)) return Finish(0);
    steps_[static_cast<std::size_t>(destination)] = 0;
    buckets_[0].push_back(destination);
    waiting_ = 1;
}

void FlowField::Finish(std::uint32_t final) {
    complete_ = true;
    final_ = final;
}

void FlowField::Need(std::int32_t cell) {
    if (complete_ || cell < 0 || static_cast<std::size_t>(cell) >= needed_.size()) return;
    const auto at = static_cast<std::size_t>(cell);
    // Settled already (or being settled now), or asked for before.
    if (steps_[at] <= current_ || needed_[at] || !grid_->Walkable(cell)) return;
    needed_[at] = 1;
    ++neededLeft_;
    stopAt_ = kNoStop;
}

int FlowField::Build(int budget) {
    int settled = 0;
    // Dial's search: every step costs kSide or kCorner, so the cells waiting lie within kBuckets steps of
    // the current distance, and a ring of buckets holds them in order. A cell may wait in several
    // buckets; it is settled from the first (shortest) and skipped in the others.
    while (!complete_ && settled < budget) {
        if (waiting_ == 0) {
            Finish(kNoStop - 1);
            break;
        }
        if (current_ > stopAt_) {
            // Every cell up to stopAt_ is settled by now.
            Finish(current_ - 1);
            break;
        }
        std::vector<std::int32_t>& bucket = buckets_[current_ & (kBuckets - 1)];
        if (bucket.empty()) {
            ++current_;
            continue;
        }
        const std::int32_t cell = bucket.back();
        bucket.pop_back();
        --waiting_;
        const auto at = static_cast<std::size_t>(cell);
        if (steps_[at] != current_) continue;
        ++settled;
        if (needed_[at] && --neededLeft_ == 0) stopAt_ = current_ + kMarginSteps;
        for (unsigned links = grid_->Links(cell); links != 0; links &= links - 1) {
            const int d = std::countr_zero(links);
            const auto next = static_cast<std::size_t>(cell + offsets_[d]);
            const std::uint32_t steps = current_ + (d < 4 ? kSide : kCorner);
            if (steps >= steps_[next]) continue;
            steps_[next] = steps;
            buckets_[steps & (kBuckets - 1)].push_back(static_cast<std::int32_t>(next));
            ++waiting_;
        }
    }
    return settled;
}

Vec3 FlowField::Direction(std::int32_t cell, Vec3 at, Vec3 goal) const {
    const float here = Distance(cell);
    if (here >= kUnreached) return Vec3(0.f);
    if (here <= kStraight) {
        const Vec3 to(goal.x - at.x, 0.f, goal.z - at.z);
        const float length = std::sqrt(to.x * to.x + to.z * to.z);
        return length > 1e-6f ? to / length : Vec3(0.f);
    }
    Vec3 way(0.f);
    for (int d = 0; d < 8; ++d) {
        const std::int32_t next = grid_->Neighbour(cell, d);
        if (next == NavMeshGrid::kNone) continue;
        const float fall = here - Distance(next);
        if (fall <= 0.f) continue;
        // The fall per unit of length, along the unit step towards that neighbour.
        const float length = d < 4 ? 1.f : 1.41421356f;
        const float weight = fall / (length * length);
        way.x += static_cast<float>(NavMeshGrid::kDx[d]) * weight;
        way.z += static_cast<float>(NavMeshGrid::kDz[d]) * weight;
    }
    const float length = std::sqrt(way.x * way.x + way.z * way.z);
    return length > 1e-6f ? way / length : Vec3(0.f);
}

}  // namespace engine
