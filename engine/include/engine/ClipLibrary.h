#pragma once
// The clips animators can play, by name. One per engine (held by the AnimationWorld); it starts with the
// built-in clips of the voxel characters and content adds its own (the tank's, say) or replaces any.
//
// Built-in clips and the bones they move (a model lacking a bone simply does not move it):
//   Run, RunBack, ShootRun, ShootRunBack  LegL, LegR, ArmL, ArmR, ForearmL, ForearmR, Hips, Spine
//   Idle                                  Spine, Head, ArmL, ArmR
//   Shoot                                 ArmL, ArmR, Spine, Weapon
//   Die                                   Hips, Head, ArmL, ArmR
//   Win                                   Hips, ArmL, ArmR, LegL, LegR
//   ChangeWeapon                          ArmL, ArmR, Spine, Weapon
//   Attack                                ArmL, ArmR, Spine
// Swings are about the bones' local X axis, so bones should rest with X to the model's right.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"

namespace engine {

class ClipLibrary {
public:
    /// A library holding the built-in clips.
    ClipLibrary();

    /// The library of the current engine.
    static ClipLibrary& Current();

    /// Adds a clip, replacing one of the same name. Animators that already play the old clip keep it
    /// until they next enter a state using that name.
    void Add(AnimationClip clip);
    void Add(std::string name, float seconds, AnimationClip::Sampler sampler);
    /// The clip of that name, or null.
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    /// Every clip name, sorted.
    std::vector<std::string> Names() const;

private:
    void AddBuiltIns();

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace engine
