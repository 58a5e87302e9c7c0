#include "AgentHash.h"

#include <algorithm>

namespace engine {

void AgentHash::Begin(float cellSize) {
    inverse_ = 1.f / std::max(cellSize, 1e-3f);
    points_.clear();
}

void AgentHash::Add(Vec3 p) { points_.push_back(p); }

void AgentHash::Finish() {
    // Twice as many buckets as points, a power of two, so that squares seldom share one.
    std::uint32_t size = 64;
    while (size < 2 * points_.size()) size *= 2;
    mask_ = size - 1;
    starts_.assign(size + 1, 0);
    buckets_.resize(points_.size());
    order_.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        buckets_[i] = Bucket(Square(points_[i].x), Square(points_[i].z));
        ++starts_[buckets_[i] + 1];
    }
    // starts_[b] becomes the start of bucket b; filling moves it to the bucket's end, which is the start of
    // the next one, so the starts are moved back by one after.
    for (std::uint32_t b = 0; b < size; ++b) starts_[b + 1] += starts_[b];
    for (std::size_t i = 0; i < points_.size(); ++i) order_[starts_[buckets_[i]]++] = static_cast<std::uint32_t>(i);
    for (std::uint32_t b = size; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
}

}  // namespace engine
