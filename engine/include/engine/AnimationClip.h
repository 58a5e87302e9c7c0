#pragma once
// A procedural animation: a function that writes the pose of named bones at a normalised time (0 at the
// start of the clip, 1 at its end) and the clip's length in seconds at speed 1. Clips are kept by name in
// the ClipLibrary; states of an AnimatorController name the clip they play.
#include <functional>
#include <string>

#include "engine/AnimationPose.h"

namespace engine {

class AnimationClip {
public:
    /// Writes the pose at normalised time `t` (0..1) into `pose`.
    using Sampler = std::function<void(float t, AnimationPose& pose)>;

    /// `seconds` below a millisecond count as one millisecond.
    AnimationClip(std::string name, float seconds, Sampler sampler);

    const std::string& name() const { return name_; }
    /// Seconds one play of the clip takes at speed 1.
    float length() const { return length_; }
    /// Writes the pose at `t`, clamped to 0..1.
    void Sample(float t, AnimationPose& pose) const;

private:
    std::string name_;
    float length_;
    Sampler sampler_;
};

}  // namespace engine
