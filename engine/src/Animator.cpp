/*
 * Plays the states of a controller on the Transforms below its object. Evaluate advances the
 * state's time, follows the exit of a finished state, uses the pending triggers, samples the clip
 * into pose_ and writes the bones, in that order. State changes go through Enter, which can start
 * a crossfade from the pose last applied. Bones are collected on the first evaluation and again
 * after Rebind, while a new controller is checked once, on its first evaluation.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/AnimationWorld.h"
#include "engine/ClipLibrary.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
/// A clip that does not loop counts as ended this close to its end, against rounding of summed frame times.
constexpr double kEndSlack = 1e-6;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// During teardown the engine or the world may be gone already, and then there is no list to leave.
Animator::~Animator() {
    if (!Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().FindModule<AnimationWorld>()) world->Unregister(*this);
}

void Animator::OnEnable() { Engine::Current().Module<AnimationWorld>().Register(*this); }

void Animator::OnDisable() {
    if (auto* world = Engine::Current().FindModule<AnimationWorld>()) world->Unregister(*this);
}

// State indices and pending triggers belong to the old controller, so they are dropped. The entry
// state starts without a fade; the bones stay bound.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    pending_.clear();
    clip_ = nullptr;
    state_ = -1;
    lastLooping_ = -1;
    validated_ = false;
    if (!controller_) return;
    Enter(controller_->FindState(controller_->entry()), 0.f);
}

const AnimatorController::State* Animator::CurrentStateData() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states().size())) return nullptr;
    return &controller_->states()[static_cast<std::size_t>(state_)];
}

const std::string& Animator::currentState() const {
    static const std::string none;
    const AnimatorController::State* s = CurrentStateData();
    return s ? s->name : none;
}

float Animator::normalizedTime() const {
    const AnimatorController::State* s = CurrentStateData();
    if (s && s->loop) return static_cast<float>(stateTime_ - std::floor(stateTime_));
    // A finished state that does not loop is held at 1, the end of its clip, until something
    // leaves it.
    return static_cast<float>(std::min(stateTime_, 1.0));
}

// --- triggers ---

void Animator::SetTrigger(std::string_view name) {
    // The history records every trigger set, even one that the controller ignores.
    history_.push_back({std::string(name), Time::frameCount()});
    if (history_.size() > kHistoryLimit) history_.pop_front();
    // A trigger that no transition names would wait forever, and one already pending is not queued
    // twice.
    if (!controller_ || !controller_->Listens(name) || IsTriggerSet(name)) return;
    pending_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(pending_, [name](const std::string& p) { return p == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

void Animator::UseTriggers() {
    // One pass in the order set: a trigger that waits is looked at again on the next evaluation.
    std::size_t i = 0;
    // Each trigger is tested against the state left by the one before. With A to B on x and B to C
    // on y, starting in A, pending x, y reaches C in one pass, while y, x reaches B and keeps y
    // for the next evaluation.
    while (i < pending_.size()) {
        if (Fire(pending_[i]))
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// True means that the trigger is spent, even if the state did not change; false leaves it pending.
bool Animator::Fire(std::string_view trigger) {
    const AnimatorController::Transition* t = controller_->FindTransition(currentState(), trigger);
    if (!t) return false;
    const bool intoItself = t->to == currentState();
    // A transition from Any into the state already playing does not start it over unless restart
    // is set. A transition that names the state itself as its source does.
    if (intoItself && t->from == AnimatorController::Any && !t->restart) return true;
    Enter(controller_->FindState(t->to), t->fade < 0.f ? controller_->defaultFade : t->fade);
    return true;
}

// --- states ---

void Animator::Play(std::string_view state, float fadeSeconds) {
    if (!controller_) return;
    int index = controller_->FindState(state);
    if (index < 0) {
        Log::Warning("Animator: no state '" + std::string(state) + "' to play");
        return;
    }
    Enter(index, fadeSeconds);
}

void Animator::Enter(int state, float fadeSeconds) {
    if (state < 0 || state >= static_cast<int>(controller_->states().size())) return;
    const AnimatorController::State& s = controller_->states()[static_cast<std::size_t>(state)];
    state_ = state;
    stateTime_ = 0.0;
    // Exits to Previous return here, so a chain of one-shot states ends in the last looping state
    // and not in one another.
    if (s.loop) lastLooping_ = state;
    clip_ = ClipLibrary::Current().Find(s.clip);
    fadeLeft_ = 0.f;
    // Before the first Bind no pose has been applied, so there is nothing to fade from.
    if (fadeSeconds <= 0.f || applied_.empty()) return;
    // The applied pose may itself be a blend; starting from it avoids a jump when a state changes
    // in mid-fade.
    fadeFrom_.assign(applied_.begin(), applied_.end());
    fadeSeconds_ = fadeLeft_ = fadeSeconds;
}

void Animator::AdvanceTime(float deltaTime) {
    const AnimatorController::State* s = CurrentStateData();
    const float step = std::max(0.f, deltaTime) * std::max(0.f, speed);
    // Fades follow the animator's speed but not the state's, so a speed of 0 freezes them too.
    fadeLeft_ = std::max(0.f, fadeLeft_ - step);
    if (!s) return;
    const float length = clip_ ? clip_->length() : 1.f;
    // State time counts in clip lengths: 0.1 s of a 0.5 s clip at speed 1 adds 0.2. Without a clip
    // the length is taken as 1 s, so the state still reaches its end.
    stateTime_ += static_cast<double>(step) * std::max(0.f, s->speed) / length;
    if (s->loop && stateTime_ >= 1.0) stateTime_ -= std::floor(stateTime_);
}

void Animator::FollowExit() {
    const AnimatorController::State* s = CurrentStateData();
    if (!s || s->loop || s->exitTo.empty() || stateTime_ < 1.0 - kEndSlack) return;
    int next = s->exitTo == AnimatorController::Previous ? lastLooping_ : controller_->FindState(s->exitTo);
    // Covers an unknown exit name as well as Previous when no looping state has played yet.
    if (next < 0) next = controller_->FindState(controller_->entry());
    if (next < 0) return;
    Enter(next, controller_->defaultFade);
}

// --- bones and pose ---

void Animator::Rebind() { bound_ = false; }

// Goes depth first, adding to both lists together so that a bone and its name share an index. The
// starting Transform itself is not a bone.
void Animator::CollectBones(const Transform& parent, std::vector<Bone>& bones, std::vector<std::string>& names) const {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform& child = parent.GetChild(i);
        Bone bone{&child, child.localPosition(), child.localRotation(), false};
        // A bone found again keeps the rest pose it was first seen in; it may be mid-animation now.
        for (const Bone& known : bones_)
            if (known.transform == &child) bone = known;
        bones.push_back(bone);
        names.push_back(child.gameObject().name());
        CollectBones(child, bones, names);
    }
}

void Animator::Bind() {
    // CollectBones still reads the old bones_ for known rest poses, so the new list is built aside
    // and moved in afterwards.
    std::vector<Bone> bones;
    std::vector<std::string> names;
    CollectBones(transform(), bones, names);
    std::vector<Vec3> rests;
    rests.reserve(bones.size());
    for (const Bone& b : bones) rests.push_back(b.restPosition);
    bones_ = std::move(bones);
    pose_.Bind(std::move(names), std::move(rests));
    // Bone indices may have changed, so poses saved under the old ones are discarded and a running
    // fade ends.
    applied_.assign(bones_.size(), AnimationPose::Value{});
    fadeFrom_.clear();
    fadeLeft_ = 0.f;
    bound_ = true;
}

void Animator::Validate() {
    validated_ = true;
    const std::string where = "Animator on '" + gameObject().name() + "': ";
    for (const std::string& problem : controller_->Problems()) Log::Warning(where + problem);
    const ClipLibrary& clips = ClipLibrary::Current();
    for (const AnimatorController::State& s : controller_->states())
        if (!clips.Contains(s.clip)) Log::Warning(where + "state '" + s.name + "' plays unknown clip '" + s.clip + "'");
}

void Animator::SamplePose() {
    // Rotate and Move add to what is there, so each sample has to start from a cleared pose.
    pose_.Reset();
    if (clip_) clip_->Sample(normalizedTime(), pose_);
    // The new pose gains weight as the fade runs out: with 0.05 s left of 0.2 s it has 0.75.
    if (fadeLeft_ > 0.f && fadeSeconds_ > 0.f) pose_.BlendFrom(fadeFrom_, 1.f - fadeLeft_ / fadeSeconds_);
}

void Animator::ApplyPose() {
    const std::vector<AnimationPose::Value>& values = pose_.values();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        const AnimationPose::Value& v = values[i];
        applied_[i] = v;
        // Once written, a bone stays driven, so a later clip that leaves it alone returns it to
        // rest instead of freezing it in its last pose. Bones that were never written are not
        // touched.
        bone.driven = bone.driven || v.written;
        if (!bone.driven) continue;
        Transform* t = bone.transform.Get();
        if (!t) continue;
        t->SetLocalRotation(bone.restRotation * v.rotation);
        t->SetLocalPosition(bone.restPosition + v.offset);
    }
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    if (!bound_) Bind();
    if (!validated_) Validate();
    AdvanceTime(deltaTime);
    // Exits come before triggers, so a trigger pending as a one-shot state ends is matched against
    // the state that follows it.
    FollowExit();
    UseTriggers();
    SamplePose();
    ApplyPose();
}

}  // namespace engine
