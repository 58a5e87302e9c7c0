#pragma once
// The animation module of an engine: holds the clip library and, at the animation stage of every frame
// (after LateUpdate), evaluates every registered animator, then solves every registered IK constraint,
// each in the order it was enabled. Animators and constraints register themselves while they are
// enabled on an active object. Reach it with Engine::Current().Module<AnimationWorld>().
#include <cstddef>
#include <vector>

#include "engine/ClipLibrary.h"
#include "engine/EngineModule.h"
#include "engine/Ref.h"

namespace engine {

class Animator;
class TwoBoneIKConstraint;

class AnimationWorld final : public EngineModule {
public:
    /// Hooks the evaluation into the current engine's animation stage.
    AnimationWorld();

    ClipLibrary& clips() { return clips_; }

    /// Runs one animation stage now with `deltaTime` seconds (the stage hook passes the frame's game time).
    void Evaluate(float deltaTime);

    /// Animators and constraints registered now (enabled on an active object).
    std::size_t animatorCount() const;
    std::size_t constraintCount() const;

    // --- used by the components themselves ---
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(TwoBoneIKConstraint& constraint);
    void Unregister(TwoBoneIKConstraint& constraint);

private:
    /// Drops the entries of components unregistered or destroyed since the last call.
    void Compact();

    ClipLibrary clips_;
    /// Each animator knows its entry here (Animator::worldSlot_), so that thousands join and leave at no
    /// cost that grows with their number; a leaver's entry is none until the next Compact.
    std::vector<Ref<Animator>> animators_;
    bool animatorsHaveHoles_ = false;
    std::vector<Ref<TwoBoneIKConstraint>> constraints_;
};

}  // namespace engine
