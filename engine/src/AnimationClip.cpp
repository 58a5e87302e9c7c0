/*
 * Wraps a sampler function as a clip and runs it at a time clamped to 0..1, or not at all when
 * empty.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace engine {

// AdvanceTime in the Animator divides by the length, so it stays above zero.
AnimationClip::AnimationClip(std::string name, float seconds, Sampler sampler)
    : name_(std::move(name)), length_(std::max(seconds, 1e-3f)), sampler_(std::move(sampler)) {}

void AnimationClip::Sample(float t, AnimationPose& pose) const {
    if (sampler_) sampler_(Math::Clamp01(t), pose);
}

}  // namespace engine
