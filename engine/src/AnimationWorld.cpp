/*
 * Runs the registered animators and then the constraints, once per Animation stage. Unregistering
 * empties an entry instead of erasing it, so indices hold while the stage loops, and Compact
 * closes the gaps at its end. An animator remembers its slot, which spares a search when it comes
 * or goes; constraints are found by walking their list.
 */
#include "engine/AnimationWorld.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TwoBoneIKConstraint.h"

namespace engine {

namespace {

template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& r : list)
        if (r == &item) return;
    list.emplace_back(&item);
}

/// Leaves a hole rather than erasing, so that a loop over the list stays valid.
template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
    for (Ref<T>& r : list)
        if (r == &item) r = nullptr;
}

template <class T>
std::size_t Live(const std::vector<Ref<T>>& list) {
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r.IsNone(); }));
}

}  // namespace

AnimationWorld::AnimationWorld() {
    Engine::Current().AddStageHook(Engine::Stage::Animation, [this] { Evaluate(Time::deltaTime()); });
}

std::size_t AnimationWorld::animatorCount() const { return Live(animators_); }
std::size_t AnimationWorld::constraintCount() const { return Live(constraints_); }

void AnimationWorld::Evaluate(float deltaTime) {
    // Index loops with the count taken first: what registers during the stage waits for the next one.
    const std::size_t animators = animators_.size();
    for (std::size_t i = 0; i < animators; ++i) {
        Animator* a = animators_[i].Get();
        if (a && a->isActiveAndEnabled()) a->Evaluate(deltaTime);
    }
    // Constraints wait until the animators are done, so that they start from this frame's bones
    // and not from a mix of old and new.
    const std::size_t constraints = constraints_.size();
    for (std::size_t i = 0; i < constraints; ++i) {
        TwoBoneIKConstraint* c = constraints_[i].Get();
        if (c && c->isActiveAndEnabled()) c->Solve();
    }
    Compact();
}

void AnimationWorld::Compact() {
    if (animatorsHaveHoles_) {
        std::erase_if(animators_, [](const Ref<Animator>& r) { return r.IsNone(); });
        // Erasing moves later animators down. With a stale slot, Unregister would miss the
        // animator and Register would add it a second time.
        for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->worldSlot_ = static_cast<std::int32_t>(i);
        animatorsHaveHoles_ = false;
    }
    // Constraints store no slot, so nothing has to be renumbered.
    std::erase_if(constraints_, [](const Ref<TwoBoneIKConstraint>& r) { return r.IsNone(); });
}

void AnimationWorld::Register(Animator& animator) {
    const auto slot = static_cast<std::size_t>(animator.worldSlot_);
    // The slot counts only while the list still holds this animator there; registering again then
    // changes nothing.
    if (animator.worldSlot_ >= 0 && slot < animators_.size() && animators_[slot] == &animator) return;
    animator.worldSlot_ = static_cast<std::int32_t>(animators_.size());
    animators_.emplace_back(&animator);
}

void AnimationWorld::Unregister(Animator& animator) {
    // A slot of -1 turns into the largest size_t and fails the range check below, so unregistering
    // twice does nothing.
    const auto slot = static_cast<std::size_t>(animator.worldSlot_);
    animator.worldSlot_ = -1;
    if (slot >= animators_.size() || animators_[slot].Id() != animator.Id()) return;
    animators_[slot] = nullptr;
    animatorsHaveHoles_ = true;
}
void AnimationWorld::Register(TwoBoneIKConstraint& constraint) { Add(constraints_, constraint); }
void AnimationWorld::Unregister(TwoBoneIKConstraint& constraint) { Remove(constraints_, constraint); }

}  // namespace engine
