#include "BoxHash.h"

#include <algorithm>

namespace engine {

void BoxHash::Begin(float cellSize) {
    inverse_ = 1.f / std::max(cellSize, 1e-3f);
    boxes_.clear();
}

void BoxHash::Add(Vec3 lo, Vec3 hi) { boxes_.push_back({lo, hi}); }

void BoxHash::Finish() {
    entryBuckets_.clear();
    entryBoxes_.clear();
    std::uint32_t size = 64;
    while (size < 2 * boxes_.size()) size *= 2;
    mask_ = size - 1;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& box = boxes_[i];
        for (int z = Square(box.lo.z); z <= Square(box.hi.z); ++z) {
            for (int x = Square(box.lo.x); x <= Square(box.hi.x); ++x) {
                entryBuckets_.push_back(Bucket(x, z));
                entryBoxes_.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
    // A counting sort: starts_[b] becomes the start of bucket b; filling moves it to the bucket's end,
    // which is the start of the next one, so the starts are moved back by one after.
    starts_.assign(size + 1, 0);
    for (const std::uint32_t b : entryBuckets_) ++starts_[b + 1];
    for (std::uint32_t b = 0; b < size; ++b) starts_[b + 1] += starts_[b];
    order_.resize(entryBuckets_.size());
    for (std::size_t e = 0; e < entryBuckets_.size(); ++e) order_[starts_[entryBuckets_[e]]++] = entryBoxes_[e];
    for (std::uint32_t b = size; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
    seen_.assign(boxes_.size(), stamp_);
}

}  // namespace engine
