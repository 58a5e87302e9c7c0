#pragma once
// The engine's list of running tweens, advanced once per frame (see Tween for the rules).
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace engine {

class Tweens {
public:
    enum class Kind { Move, MoveLocal, Rotate, RotateLocal, RotateBy, Scale, Float, Delay };

    struct Data {
        std::uint64_t id = 0;
        Kind kind = Kind::Delay;
        Ref<Object> target;
        bool hasTarget = false;
        Vec3 fromVec{0.f}, toVec{0.f};
        Quat fromRot = Math::Identity(), toRot = Math::Identity();
        float fromFloat = 0.f, toFloat = 0.f;
        /// Degrees about `toVec` (the local axis) for RotateBy.
        float angle = 0.f;
        float duration = 0.f;
        float delay = 0.f;
        /// Clocks of the tween, in double like game time, so that sums of frame times reach the duration on
        /// the frame at or after it.
        double delayLeft = 0.0;
        double elapsed = 0.0;
        /// Frame on which it was made or restarted: it first advances on the next one, since the time of
        /// that frame had passed before it began.
        long long madeOnFrame = -1;
        int loops = 1;
        int loopsDone = 0;
        Ease ease = Ease::Linear;
        bool started = false;
        bool paused = false;
        bool unscaled = false;
        bool dead = false;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };

    Tween Add(Data data);
    /// The live tween with this id, or nullptr.
    Data* Find(std::uint64_t id);
    void Kill(std::uint64_t id, bool complete);
    void Restart(std::uint64_t id);
    /// Advances every tween by the frame's time (engine use).
    void Update(float deltaTime, float unscaledDeltaTime);
    std::size_t Count() const;

private:
    void Start(Data& t, Transform& target);
    /// Ends the tween without completing it.
    void Drop(Data& t);
    void Apply(Data& t, float eased, Transform* target);
    /// Runs the tween's completion; it is dead afterwards.
    void Complete(std::size_t index);
    /// A deque, so that a tween's data stays put while its setter or completion adds tweens.
    std::deque<Data> tweens_;
    bool compactNeeded_ = false;
};

}  // namespace engine
