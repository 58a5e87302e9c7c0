#pragma once
// A curve of values over time, set by a designer as a list of keys: linear between keys, flat before the
// first and after the last.
#include <vector>

namespace Kembra {

class AnimationCurve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
    };

    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    const std::vector<Key>& keys() const { return keys_; }
    /// The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

}  // namespace Kembra
