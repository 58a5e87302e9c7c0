#pragma once
// What a clip writes into for one frame: per named bone, a rotation and a position offset on top of the
// bone's rest pose (final local rotation = rest rotation * rotation; final local position = rest position
// + offset, in the parent's space). Writes to bones the model does not have are ignored, so one clip
// serves models with and without, say, a "Weapon" bone.
//
// The animator binds the bone names once; a frame's sampling then only resets and fills values, without
// allocating.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class AnimationPose {
public:
    struct Value {
        Quat rotation = Math::Identity();
        Vec3 offset{0.f};
        /// A clip wrote this bone in this frame (unwritten bones the animator has driven go back to rest).
        bool written = false;
    };

    /// Turns the bone by `rotation` in its own rest frame, after what was written before in this frame.
    void Rotate(std::string_view bone, Quat rotation);
    /// Rotate by Euler angles in degrees (see Math::Euler).
    void Rotate(std::string_view bone, Vec3 eulerDegrees) { Rotate(bone, Math::Euler(eulerDegrees)); }
    /// Moves the bone by `offset` (parent space), added to what was written before in this frame.
    void Move(std::string_view bone, Vec3 offset);
    bool Has(std::string_view bone) const { return Find(bone) >= 0; }
    /// The bone's local position at rest, or zero when the model has no such bone.
    Vec3 RestPosition(std::string_view bone) const;

    // --- animator use ---
    /// Forgets every bone and binds these, each with its rest position.
    void Bind(std::vector<std::string> names, std::vector<Vec3> restPositions);
    /// Every value back to "not written", keeping the bones.
    void Reset();
    /// Mixes `from` (the values of another frame, same bones) and these: weight 0 gives `from`, 1 these.
    void BlendFrom(const std::vector<Value>& from, float weight);
    std::size_t size() const { return names_.size(); }
    const std::vector<Value>& values() const { return values_; }

private:
    int Find(std::string_view bone) const;

    std::vector<std::string> names_;
    std::vector<Vec3> restPositions_;
    std::vector<Value> values_;
    static constexpr std::size_t kShortName = 11;
    static constexpr std::uint8_t kLongName = 0xff;
    /// A slot of the table of bones by name: the bone's index (-1: empty) and, for a short name, the name
    /// itself, so that finding a bone reads this table only.
    struct NameSlot {
        std::int32_t bone = -1;
        /// Length of the name kept here; kLongName when it is too long to keep (then names_ has it).
        std::uint8_t length = 0;
        char name[kShortName] = {};
    };
    /// The bones by name, hashed (open addressing, a power of two in size): a clip names several bones per
    /// frame for every animator, and a write goes to the first bone of its name.
    std::vector<NameSlot> byName_;
};

}  // namespace engine
