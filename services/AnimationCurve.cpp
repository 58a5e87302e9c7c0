/*
 * Sorts the keys once at construction, so that each evaluation can find the two neighbours to
 * blend by binary search.
 */
#include "services/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace Kembra {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so keys that share a time keep their given order; between the ends, the last of them
    // gives the value at that time.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace Kembra
