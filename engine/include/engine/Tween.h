#pragma once
// Tweens: values that change smoothly over seconds of game time: move, rotate (to a rotation, or by an
// angle about a local axis), scale, any float through a setter (fades of UI colours), and delayed
// calls. A Tween is a handle: copy it freely; once the tween is finished or killed it goes stale and
// every call on it does nothing.
//
//   Tween::Move(transform(), target, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// Rules: the start value is read when the tween starts (after its delay); a zero-length tween completes
// at its first update; loops: -1 endless, otherwise the number of plays, each restarting from the start
// value; Kill without completing never runs the completion; a tween whose target is destroyed stops
// without completing.
#include <cstdint>
#include <functional>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;
class Transform;

class Tween {
public:
    /// To a world position.
    static Tween Move(Transform& target, Vec3 to, float seconds);
    /// To a position relative to the parent.
    static Tween MoveLocal(Transform& target, Vec3 to, float seconds);
    /// To a world rotation.
    static Tween Rotate(Transform& target, Quat to, float seconds);
    /// To a rotation relative to the parent.
    static Tween RotateLocal(Transform& target, Quat to, float seconds);
    /// By `degrees` about `localAxis` (the object's own axis), from the rotation it has when it starts.
    static Tween RotateBy(Transform& target, Vec3 localAxis, float degrees, float seconds);
    /// To a local scale.
    static Tween Scale(Transform& target, Vec3 to, float seconds);
    /// From `from` to `to` through `setter`; stops with `target` when one is given.
    static Tween Float(Object* target, float from, float to, float seconds, std::function<void(float)> setter);
    /// Calls `call` after `seconds`; stops with `target` when one is given.
    static Tween Delay(float seconds, std::function<void()> call, Object* target = nullptr);

    Tween() = default;
    Tween& SetEase(Ease ease);
    /// `loops` plays in all (-1: endless); each play restarts from the start value.
    Tween& SetLoops(int loops);
    Tween& SetDelay(float seconds);
    /// Run on unscaled time, so that it goes on while game time is paused.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    /// Back to the start value (and its delay), playing.
    void Restart();
    /// Not finished and not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    std::uint64_t id() const { return id_; }

private:
    friend class Tweens;
    explicit Tween(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

}  // namespace engine
