#pragma once
// Bends a two-bone limb (upper arm, forearm, hand; thigh, shin, foot) so that its tip reaches a target,
// on top of the animated pose. Solved at the animation stage after every animator, so it sees this
// frame's pose. Only the root and mid bones turn; the tip keeps its local rotation.
//
// `weight` blends the animated pose (0) and the solved one (1). A target beyond reach leaves the limb
// straight towards it; one too close folds it as far as the bone lengths allow. The limb bends towards
// the hint when there is one, else in the plane it is already bent in, else forward of the root's local X
// axis (give a hint for limbs that rest straight).
//
// When nothing else set a bone since the last solve (no animator drives it), the solve starts again from
// the pose it found then, so the result never builds up from frame to frame; disabling the constraint
// puts that pose back.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Transform;

class TwoBoneIKConstraint final : public Behaviour {
public:
    TwoBoneIKConstraint() = default;
    TwoBoneIKConstraint(Ref<Transform> root, Ref<Transform> mid, Ref<Transform> tip, Ref<Transform> target,
                        Ref<Transform> hint = nullptr);
    ~TwoBoneIKConstraint() override;

    Ref<Transform> root;
    Ref<Transform> mid;
    Ref<Transform> tip;
    Ref<Transform> target;
    /// Optional: a point the mid joint (elbow, knee) bends towards.
    Ref<Transform> hint;
    /// 0: the animated pose untouched; 1: the tip on the target. [Limit: 0..1]
    float weight = 1.f;

    /// Solves now (engine use; the AnimationWorld calls it each frame). Missing bones or target: nothing.
    void Solve();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A local rotation this constraint set, and the one it replaced.
    struct Written {
        Ref<Transform> bone;
        Quat before = Math::Identity();
        Quat after = Math::Identity();
    };

    /// Puts back the pose found before the last solve on bones nothing has set since.
    void RestoreUntouched();
    /// Unit direction, perpendicular to `aim`, the mid joint should move towards.
    Vec3 BendDirection(Vec3 aim, Vec3 rootPos, Vec3 midPos, const Transform& rootBone) const;

    Written rootWritten_;
    Written midWritten_;
};

}  // namespace engine
