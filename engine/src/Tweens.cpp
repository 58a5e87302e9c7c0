/*
 * Changes transforms and floats over time and makes delayed calls. The static makers fill a Data
 * record and add it to the current engine's list; the Tween they return carries just an id, which
 * its methods look up again, doing nothing once the tween is dead. Update takes each live record
 * through its delay, reads the start value on its first play, applies the eased value, then loops
 * or completes. Finished and killed records are only marked dead and leave the list at the end of
 * Update, so indices stay valid while callbacks run.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {

Tweens& Current() { return Engine::Current().tweens(); }

/// Ids are unique over the whole process, so that a handle kept from an engine that has ended never
/// names a tween of a later engine.
std::uint64_t g_nextTweenId = 1;

/// Clocks are sums of frame times; allow for their rounding (as routines do).
constexpr double kSlack = 1e-6;

// Fills in what all transform tweens share. The start value is not read here but by Start on the
// first play, so a delayed tween begins from wherever its target is by then.
Tween AddFor(Transform& target, Tweens::Kind kind, float seconds, Tweens::Data data) {
    data.kind = kind;
    data.target = Ref<Object>(&target);
    data.hasTarget = true;
    data.duration = seconds;
    return Current().Add(std::move(data));
}

}  // namespace

// --- Tween: the handle ------------------------------------------------------------------------------

Tween Tween::Move(Transform& target, Vec3 to, float seconds) {
    Tweens::Data d;
    d.toVec = to;
    return AddFor(target, Tweens::Kind::Move, seconds, std::move(d));
}

Tween Tween::MoveLocal(Transform& target, Vec3 to, float seconds) {
    Tweens::Data d;
    d.toVec = to;
    return AddFor(target, Tweens::Kind::MoveLocal, seconds, std::move(d));
}

Tween Tween::Rotate(Transform& target, Quat to, float seconds) {
    Tweens::Data d;
    d.toRot = to;
    return AddFor(target, Tweens::Kind::Rotate, seconds, std::move(d));
}

Tween Tween::RotateLocal(Transform& target, Quat to, float seconds) {
    Tweens::Data d;
    d.toRot = to;
    return AddFor(target, Tweens::Kind::RotateLocal, seconds, std::move(d));
}

// Keeps an angle instead of an end rotation, so 720 degrees makes two full turns; a slerp between
// two rotations would take the short way.
Tween Tween::RotateBy(Transform& target, Vec3 localAxis, float degrees, float seconds) {
    Tweens::Data d;
    d.toVec = localAxis;
    d.angle = degrees;
    return AddFor(target, Tweens::Kind::RotateBy, seconds, std::move(d));
}

Tween Tween::Scale(Transform& target, Vec3 to, float seconds) {
    Tweens::Data d;
    d.toVec = to;
    return AddFor(target, Tweens::Kind::Scale, seconds, std::move(d));
}

Tween Tween::Float(Object* target, float from, float to, float seconds, std::function<void(float)> setter) {
    Tweens::Data d;
    d.kind = Tweens::Kind::Float;
    d.target = Ref<Object>(target);
    // Tells a tween that never had a target, which runs on by itself, from one whose target is
    // gone, which is dropped.
    d.hasTarget = target != nullptr;
    d.fromFloat = from;
    d.toFloat = to;
    d.duration = seconds;
    d.setter = std::move(setter);
    return Current().Add(std::move(d));
}

Tween Tween::Delay(float seconds, std::function<void()> call, Object* target) {
    Tweens::Data d;
    d.kind = Tweens::Kind::Delay;
    d.target = Ref<Object>(target);
    d.hasTarget = target != nullptr;
    d.duration = seconds;
    // The call is stored as the completion callback: Update just lets the duration pass, and Kill
    // with `complete` set makes the call early.
    d.onComplete = std::move(call);
    return Current().Add(std::move(d));
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* t = Current().Find(id_)) t->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    // A count of 0 is taken as one play; a negative count repeats until the tween is killed or its
    // target goes.
    if (auto* t = Current().Find(id_)) t->loops = loops == 0 ? 1 : loops;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* t = Current().Find(id_)) {
        t->delay = std::max(0.f, seconds);
        // Also refills the time left, so on a tween already playing this holds it for the new
        // delay and then continues from the elapsed time it had.
        t->delayLeft = t->delay;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* t = Current().Find(id_)) t->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* t = Current().Find(id_)) {
        if (t->kind == Tweens::Kind::Delay && t->onComplete) {
            // A delayed call keeps its call and runs the completion after it.
            auto call = std::move(t->onComplete);
            t->onComplete = [call = std::move(call), callback = std::move(callback)] {
                call();
                callback();
            };
        } else {
            // For other kinds a second callback replaces the first.
            t->onComplete = std::move(callback);
        }
    }
    return *this;
}

void Tween::Kill(bool complete) { Current().Kill(id_, complete); }

void Tween::Pause() {
    if (auto* t = Current().Find(id_)) t->paused = true;
}

void Tween::Play() {
    if (auto* t = Current().Find(id_)) t->paused = false;
}

void Tween::Restart() { Current().Restart(id_); }

bool Tween::IsActive() const { return Current().Find(id_) != nullptr; }

bool Tween::IsPlaying() const {
    auto* t = Current().Find(id_);
    return t && !t->paused;
}

// --- Tweens: the list -------------------------------------------------------------------------------

Tween Tweens::Add(Data data) {
    data.id = g_nextTweenId++;
    data.delayLeft = data.delay;
    // Update skips a tween on the frame that made it, so it is not charged with time that passed
    // before it existed.
    data.madeOnFrame = Time::frameCount();
    tweens_.push_back(std::move(data));
    return Tween(tweens_.back().id);
}

Tweens::Data* Tweens::Find(std::uint64_t id) {
    // Ids start at 1, so 0 names no tween.
    if (id == 0) return nullptr;
    // New tweens are at the back, and handles are mostly used right after creation.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it) {
        if (it->id != id) continue;
        if (it->dead) return nullptr;
        // A tween dies with its target: its handle reads inactive as soon as the target is gone.
        if (it->hasTarget && !it->target.Get()) {
            // Only marks the record, so this lookup is harmless to an Update loop that is under
            // way.
            Drop(*it);
            return nullptr;
        }
        return &*it;
    }
    return nullptr;
}

void Tweens::Drop(Data& t) {
    t.dead = true;
    // Releases the callback and what it captured without running it.
    t.onComplete = nullptr;
    compactNeeded_ = true;
}

void Tweens::Kill(std::uint64_t id, bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Data& t = tweens_[i];
        if (t.id != id || t.dead) continue;
        // With the target gone, a completing kill turns into a plain one: no end value is applied
        // and no callback runs.
        if (complete && t.hasTarget && !t.target.Get()) complete = false;
        if (complete) {
            // Float and Delay accept any Object as target, so the cast may give null; Apply does
            // not touch the transform for those two kinds.
            Transform* target = t.hasTarget ? dynamic_cast<Transform*>(t.target.Get()) : nullptr;
            // RotateBy works out its end from the start rotation, so a tween killed before its
            // first play must read that first.
            if (!t.started && target) Start(t, *target);
            t.started = true;
            Apply(t, 1.f, target);
            // Passed by index because a setter run by Apply may have added tweens and so moved the
            // records.
            Complete(i);
        } else {
            Drop(t);
        }
        compactNeeded_ = true;
        return;
    }
}

void Tweens::Restart(std::uint64_t id) {
    Data* t = Find(id);
    if (!t) return;
    t->paused = false;
    t->elapsed = 0.0;
    t->loopsDone = 0;
    t->delayLeft = t->delay;
    t->madeOnFrame = Time::frameCount();
    // A tween that has not played yet has no start value to go back to. One that has keeps
    // `started` set, so it replays from its first start value and not from where the target is
    // now.
    if (!t->started) return;
    // Put the target back at the start value.
    Transform* target = t->hasTarget ? dynamic_cast<Transform*>(t->target.Get()) : nullptr;
    if (target || t->kind == Kind::Float) Apply(*t, 0.f, target);
}

void Tweens::Start(Data& t, Transform& target) {
    switch (t.kind) {
        case Kind::Move:
            t.fromVec = target.position();
            break;
        case Kind::MoveLocal:
            t.fromVec = target.localPosition();
            break;
        case Kind::Rotate:
            t.fromRot = target.rotation();
            break;
        case Kind::RotateLocal:
        case Kind::RotateBy:
            t.fromRot = target.localRotation();
            break;
        case Kind::Scale:
            t.fromVec = target.localScale();
            break;
        case Kind::Float:
        case Kind::Delay:
            break;
    }
}

// `target` must not be null for any kind but Float and Delay. Each value is computed from the
// stored start and never from the target's present state, so rounding does not build up over the
// frames.
void Tweens::Apply(Data& t, float e, Transform* target) {
    // At the end, the end value itself: from + (to - from) * 1 can miss it by a rounding step.
    const bool end = e == 1.f;
    const Vec3 vec = end ? t.toVec : t.fromVec + (t.toVec - t.fromVec) * e;
    switch (t.kind) {
        case Kind::Move:
            target->SetPosition(vec);
            break;
        case Kind::MoveLocal:
            target->SetLocalPosition(vec);
            break;
        case Kind::Rotate:
            target->SetRotation(end ? t.toRot : glm::normalize(glm::slerp(t.fromRot, t.toRot, e)));
            break;
        case Kind::RotateLocal:
            target->SetLocalRotation(end ? t.toRot : glm::normalize(glm::slerp(t.fromRot, t.toRot, e)));
            break;
        case Kind::RotateBy:
            // Half way through a 90 degree turn this is the start rotation times 45 degrees about
            // the local axis.
            target->SetLocalRotation(t.fromRot * Math::AngleAxis(t.angle * e, t.toVec));
            break;
        case Kind::Scale:
            target->SetLocalScale(vec);
            break;
        case Kind::Float:
            if (t.setter) t.setter(end ? t.toFloat : t.fromFloat + (t.toFloat - t.fromFloat) * e);
            break;
        case Kind::Delay:
            break;
    }
}

void Tweens::Complete(std::size_t index) {
    Data& t = tweens_[index];
    // Marked before the callback runs, so inside it the handle already reads inactive and a Kill
    // of the same tween does nothing.
    t.dead = true;
    compactNeeded_ = true;
    auto callback = std::move(t.onComplete);
    t.onComplete = nullptr;
    // The callback may add tweens, so `t` is not used after this.
    if (callback) callback();
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    const long long frame = Time::frameCount();
    // Fixed before the loop: tweens added by callbacks go to the back and wait for a later frame.
    // Records are reached by index because such an addition may move them.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Data& t = tweens_[i];
        if (t.dead) continue;
        Object* targetObject = t.target.Get();
        // Tested before the pause, so that a paused tween is dropped with its target too.
        if (t.hasTarget && !targetObject) {
            Drop(t);
            continue;
        }
        if (t.paused || t.madeOnFrame >= frame) continue;
        double dt = t.unscaled ? unscaledDeltaTime : deltaTime;
        if (t.delayLeft > 0.0) {
            t.delayLeft -= dt;
            if (t.delayLeft > kSlack) continue;
            // What the frame has left after the delay goes to the play: with 0.05 s of delay left
            // and a step of 0.08 s, the tween starts 0.03 s in. A delay that ends within the slack
            // leaves a tiny positive rest, which the max turns into 0.
            dt = std::max(0.0, -t.delayLeft);
            t.delayLeft = 0.0;
        }
        // The transform kinds are made through AddFor from a Transform, which is what makes the
        // static cast valid.
        auto* target = static_cast<Transform*>(t.kind == Kind::Float || t.kind == Kind::Delay ? nullptr : targetObject);
        if (!t.started) {
            if (target) Start(t, *target);
            t.started = true;
        }
        t.elapsed += dt;
        const double duration = t.duration;
        // A duration of zero or less never enters here, so such a play ends on its first update.
        if (duration > 0.0 && t.elapsed + kSlack < duration) {
            Apply(t, Easing::Evaluate(t.ease, static_cast<float>(t.elapsed / duration)), target);
            continue;
        }
        ++t.loopsDone;
        // With 3 loops the first two ends start over and the third falls through to Complete.
        if (t.loops < 0 || t.loopsDone < t.loops) {
            // The next play starts over from the start value and gets the time past the end, so that an
            // endless loop goes on smoothly.
            t.elapsed = duration > 0.0 && t.elapsed > duration ? std::fmod(t.elapsed, duration) : 0.0;
            float progress = duration > 0.0 ? static_cast<float>(t.elapsed / duration) : 1.f;
            Apply(t, Easing::Evaluate(t.ease, progress), target);
            continue;
        }
        Apply(t, 1.f, target);
        Complete(i);
    }
    if (!compactNeeded_) return;
    // Erasing shifts the indices that the loop above and Kill work with, so it waits until the
    // loop is over.
    std::erase_if(tweens_, [](const Data& t) { return t.dead; });
    compactNeeded_ = false;
}

std::size_t Tweens::Count() const {
    // Leaves out tweens whose target is gone but which no Update or Find has dropped yet.
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const Data& t) { return !t.dead && !(t.hasTarget && !t.target.Get()); }));
}

}  // namespace engine
