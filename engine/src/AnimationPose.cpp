#include "engine/AnimationPose.h"

#include <utility>

namespace engine {

int AnimationPose::Find(std::string_view bone) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == bone) return static_cast<int>(i);
    return -1;
}

void AnimationPose::Rotate(std::string_view bone, Quat rotation) {
    int i = Find(bone);
    if (i < 0) return;
    Value& v = values_[static_cast<std::size_t>(i)];
    v.rotation = glm::normalize(v.rotation * rotation);
    v.written = true;
}

void AnimationPose::Move(std::string_view bone, Vec3 offset) {
    int i = Find(bone);
    if (i < 0) return;
    Value& v = values_[static_cast<std::size_t>(i)];
    v.offset += offset;
    v.written = true;
}

Vec3 AnimationPose::RestPosition(std::string_view bone) const {
    int i = Find(bone);
    return i < 0 ? Vec3{0.f} : restPositions_[static_cast<std::size_t>(i)];
}

void AnimationPose::Bind(std::vector<std::string> names, std::vector<Vec3> restPositions) {
    names_ = std::move(names);
    restPositions_ = std::move(restPositions);
    restPositions_.resize(names_.size(), Vec3{0.f});
    values_.assign(names_.size(), Value{});
}

void AnimationPose::Reset() {
    for (Value& v : values_) v = Value{};
}

void AnimationPose::BlendFrom(const std::vector<Value>& from, float weight) {
    if (from.size() != values_.size()) return;
    weight = Math::Clamp01(weight);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        Value& v = values_[i];
        const Value& f = from[i];
        v.rotation = Math::Slerp(f.rotation, v.rotation, weight);
        v.offset = Math::Lerp(f.offset, v.offset, weight);
        v.written = v.written || f.written;
    }
}

}  // namespace engine
