/*
 * Turns the two upper bones of a three-joint limb so that its tip reaches a target, bending
 * towards a hint if there is one. The constraint is registered with the AnimationWorld from
 * OnEnable to OnDisable. Solve first takes back its own last rotations, finds where the mid joint
 * and tip should go from the bone lengths, turns root and then mid, and blends by weight. It
 * records the rotations before and after, so that RestoreUntouched can undo them later.
 */
#include "engine/TwoBoneIKConstraint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/AnimationWorld.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-5f;

/// Shortest rotation turning direction `from` into direction `to`.
Quat FromTo(Vec3 from, Vec3 to) {
    from = Math::Normalized(from);
    to = Math::Normalized(to);
    const float d = glm::dot(from, to);
    if (d > 1.f - 1e-7f) return Math::Identity();
    if (d < -1.f + 1e-7f) {
        // Opposite: half a turn about any axis across `from`.
        Vec3 axis = glm::cross(from, Math::Right());
        // When `from` lies along the right axis the first cross product vanishes, so up is used.
        if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(from, Math::Up());
        return Math::AngleAxis(180.f, axis);
    }
    const Vec3 c = glm::cross(from, to);
    // Scalar 1 + cos and vector sin, once normalized, give the half angle: at 90 degrees 1 and 1
    // become cos 45 and sin 45. Near opposite directions both parts go to zero, hence the branch
    // above.
    return glm::normalize(Quat(1.f + d, c.x, c.y, c.z));
}

// Removes the part of `v` along `aim`, which must have unit length.
Vec3 Across(Vec3 v, Vec3 aim) { return v - aim * glm::dot(v, aim); }

void Restore(Ref<Transform>& bone, Quat before, Quat after) {
    Transform* t = bone.Get();
    // Undoes the write only if the bone still holds exactly what was written; a rotation set by
    // something else since then is kept.
    if (t && t->localRotation() == after) t->SetLocalRotation(before);
}

}  // namespace

TwoBoneIKConstraint::TwoBoneIKConstraint(Ref<Transform> root, Ref<Transform> mid, Ref<Transform> tip,
                                         Ref<Transform> target, Ref<Transform> hint)
    : root(std::move(root)),
      mid(std::move(mid)),
      tip(std::move(tip)),
      target(std::move(target)),
      hint(std::move(hint)) {}

TwoBoneIKConstraint::~TwoBoneIKConstraint() {
    // The component may outlive the engine, and then there is no world to leave.
    if (!Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().FindModule<AnimationWorld>()) world->Unregister(*this);
}

void TwoBoneIKConstraint::OnEnable() { Engine::Current().Module<AnimationWorld>().Register(*this); }

void TwoBoneIKConstraint::OnDisable() {
    RestoreUntouched();
    if (auto* world = Engine::Current().FindModule<AnimationWorld>()) world->Unregister(*this);
}

void TwoBoneIKConstraint::RestoreUntouched() {
    Restore(rootWritten_.bone, rootWritten_.before, rootWritten_.after);
    Restore(midWritten_.bone, midWritten_.before, midWritten_.after);
    rootWritten_ = {};
    midWritten_ = {};
}

// Picks the side to bend to, across `aim`: towards the hint, else the way the limb already bends,
// else across one of the root bone's axes.
Vec3 TwoBoneIKConstraint::BendDirection(Vec3 aim, Vec3 rootPos, Vec3 midPos, const Transform& rootBone) const {
    if (const Transform* h = hint.Get()) {
        Vec3 towardsHint = Across(h->position() - rootPos, aim);
        if (glm::length(towardsHint) > kTiny) return glm::normalize(towardsHint);
    }
    Vec3 bent = Across(midPos - rootPos, aim);
    // Measured against the bone's length, so that rounding in a nearly straight limb does not
    // choose the side.
    if (glm::length(bent) > 1e-4f * glm::length(midPos - rootPos)) return glm::normalize(bent);
    Vec3 fallback = glm::cross(aim, rootBone.right());
    if (glm::length(fallback) < kTiny) fallback = glm::cross(aim, rootBone.forward());
    return Math::Normalized(fallback);
}

void TwoBoneIKConstraint::Solve() {
    // Comes before the early returns, so weight 0 also gives the pose back. Without it a partial
    // weight would blend from its own last result and creep to the target over repeated solves.
    RestoreUntouched();
    const float w = Math::Clamp01(weight);
    Transform* a = root.Get();
    Transform* b = mid.Get();
    Transform* c = tip.Get();
    Transform* t = target.Get();
    if (w <= 0.f || !a || !b || !c || !t) return;

    const Vec3 pa = a->position(), pb = b->position(), pc = c->position();
    const float upper = glm::length(pb - pa), lower = glm::length(pc - pb);
    const Vec3 toTarget = t->position() - pa;
    const float distance = glm::length(toTarget);
    if (upper < kTiny || lower < kTiny || distance < kTiny) return;

    // Where the joints go: the tip on the target (or as near as the limb reaches), the mid joint where the
    // two bone lengths meet, on the bending side.
    const Vec3 aim = toTarget / distance;
    // Bones of 3 and 1 can reach from 2 to 4. The lower floor keeps the division by `reach` valid
    // when both bones are equally long.
    const float reach = std::clamp(distance, std::max(std::fabs(upper - lower), kTiny), upper + lower);
    // Law of cosines: bones 3 and 4 with reach 5 give along = (9 - 16 + 25) / 10 = 1.8 and across
    // = 2.4.
    const float along = (upper * upper - lower * lower + reach * reach) / (2.f * reach);
    const float across = std::sqrt(std::max(0.f, upper * upper - along * along));
    const Vec3 midGoal = pa + aim * along + BendDirection(aim, pa, pb, *a) * across;
    const Vec3 tipGoal = pa + aim * reach;

    const Quat rootBefore = a->localRotation(), midBefore = b->localRotation();
    a->SetRotation(FromTo(pb - pa, midGoal - pa) * a->rotation());
    // Turning the root carries the joints below it along, so their positions are read again
    // instead of using `pb` and `pc`.
    const Vec3 midNow = b->position();
    b->SetRotation(FromTo(c->position() - midNow, tipGoal - midNow) * b->rotation());
    if (w < 1.f) {
        a->SetLocalRotation(Math::Slerp(rootBefore, a->localRotation(), w));
        b->SetLocalRotation(Math::Slerp(midBefore, b->localRotation(), w));
    }
    // Read back from the bone, since Restore compares for exact equality.
    rootWritten_ = {root, rootBefore, a->localRotation()};
    midWritten_ = {mid, midBefore, b->localRotation()};
}

}  // namespace engine
