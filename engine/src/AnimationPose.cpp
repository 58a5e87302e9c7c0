/*
 * Holds a rotation and an offset for each bone, relative to its rest pose. Bind fixes the bone
 * list and builds an open-addressed hash table from name to index, which Rotate, Move and
 * RestPosition use to find their bone; a name not in it is ignored. Changes to one bone add up
 * until Reset clears them, and BlendFrom then mixes in an older set of values by index.
 */
#include "engine/AnimationPose.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

std::size_t HashOf(std::string_view name) {
    // FNV-1a: bone names are short.
    std::size_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

// Probes slot by slot from the hashed one until the name or an empty slot turns up. The search
// ends because Bind leaves at least half the slots empty. Short names are compared inside the slot
// itself, longer ones through names_.
int AnimationPose::Find(std::string_view bone) const {
    if (byName_.empty()) return -1;
    const std::size_t mask = byName_.size() - 1;
    const bool isShort = bone.size() <= kShortName;
    for (std::size_t slot = HashOf(bone) & mask;; slot = (slot + 1) & mask) {
        const NameSlot& entry = byName_[slot];
        if (entry.bone < 0) return -1;
        if (isShort) {
            if (entry.length == bone.size() && std::equal(bone.begin(), bone.end(), entry.name)) return entry.bone;
        } else if (entry.length == kLongName && names_[static_cast<std::size_t>(entry.bone)] == bone) {
            return entry.bone;
        }
    }
}

void AnimationPose::Rotate(std::string_view bone, Quat rotation) {
    int i = Find(bone);
    if (i < 0) return;
    Value& v = values_[static_cast<std::size_t>(i)];
    // Each further rotation acts in the frame left by the ones before it; normalising keeps
    // rounding errors from building up.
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
    // A power of two, so that size - 1 can serve as the mask: 20 bones need 40 slots and get 64.
    std::size_t size = 16;
    while (size < 2 * names_.size()) size *= 2;
    byName_.assign(size, NameSlot{});
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // Only the first bone of a name goes in: a later one of the same name is never written.
        const std::string& name = names_[i];
        std::size_t slot = HashOf(name) & (size - 1);
        while (byName_[slot].bone >= 0 && names_[static_cast<std::size_t>(byName_[slot].bone)] != name)
            slot = (slot + 1) & (size - 1);
        NameSlot& entry = byName_[slot];
        if (entry.bone >= 0) continue;
        entry.bone = static_cast<std::int32_t>(i);
        if (name.size() > kShortName) {
            entry.length = kLongName;
            continue;
        }
        entry.length = static_cast<std::uint8_t>(name.size());
        std::copy(name.begin(), name.end(), entry.name);
    }
}

void AnimationPose::Reset() {
    for (Value& v : values_) v = Value{};
}

void AnimationPose::BlendFrom(const std::vector<Value>& from, float weight) {
    // Values are matched by index, so a set of another size is refused and the pose stays as it
    // is.
    if (from.size() != values_.size()) return;
    weight = Math::Clamp01(weight);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        Value& v = values_[i];
        const Value& f = from[i];
        // Weight 0 gives the values of from, weight 1 keeps this pose.
        v.rotation = Math::Slerp(f.rotation, v.rotation, weight);
        v.offset = Math::Lerp(f.offset, v.offset, weight);
        v.written = v.written || f.written;
    }
}

}  // namespace engine
