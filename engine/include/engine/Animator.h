#pragma once
// Plays a model's animation: follows the states of its AnimatorController as gameplay fires triggers and
// poses the bones (the descendants of its object, found by name) with the current state's clip, with a
// short cross-fade between states. It never moves its own object's transform.
//
// Triggers: SetTrigger marks a trigger; the next evaluation (at the animation stage of the frame) uses
// the marked triggers in the order they were set, each against the state reached so far. A trigger with
// no transition from the current state stays marked until a later state uses it or ResetTrigger clears
// it; a trigger no transition of the controller listens to is only written to the history.
//
// Bones: on its first evaluation the animator records every descendant of its object with its local
// pose, the rest pose clips work relative to. A bone is driven from the first frame a clip writes it: from
// then on it is set to rest + clip each frame (rest when the playing clip leaves it alone). Bones nothing
// writes are left to gameplay. Names should be unique under the model; the first found, depth first, wins.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationPose.h"
#include "engine/AnimatorController.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Transform;

class Animator final : public Behaviour {
public:
    struct TriggerRecord {
        std::string name;
        /// Time::frameCount() when it was set.
        long long frame = 0;
    };
    /// The history keeps this many of the latest triggers.
    static constexpr std::size_t kHistoryLimit = 4096;

    /// Starts in the controller's entry state.
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    ~Animator() override;

    /// Multiplier of the rate of every state (and of cross-fades); 0 freezes the pose. [Limit: >= 0]
    float speed = 1.f;

    /// Switches to another description, starting over in its entry state (pending triggers are dropped).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Marked and not used yet.
    bool IsTriggerSet(std::string_view name) const;
    /// Every SetTrigger, oldest first, with the frame it came on (the latest kHistoryLimit of them).
    const std::deque<TriggerRecord>& triggerHistory() const { return history_; }

    /// Name of the state playing; empty without a controller or when its entry state does not exist.
    const std::string& currentState() const;
    /// Where the current state is in its clip: 0 at the start, 1 at the end (loops wrap to 0).
    float normalizedTime() const;
    /// Goes to a state at once, without a trigger, cross-fading over `fadeSeconds`.
    void Play(std::string_view state, float fadeSeconds = 0.f);
    /// Finds the bones again on the next evaluation (after parts were added or replaced); bones already
    /// known keep their rest pose.
    void Rebind();

    /// One animation step of `deltaTime` seconds: time, clip exits, triggers, then the pose (engine use,
    /// called by the AnimationWorld).
    void Evaluate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationWorld;

    struct Bone {
        Ref<Transform> transform;
        Vec3 restPosition{0.f};
        Quat restRotation = Math::Identity();
        /// Some clip has written it: the animator sets it every frame.
        bool driven = false;
    };

    const AnimatorController::State* CurrentStateData() const;
    void Enter(int state, float fadeSeconds);
    void Bind();
    void CollectBones(const Transform& parent, std::vector<Bone>& bones, std::vector<std::string>& names) const;
    /// Logs what is wrong with the controller and its clips, once per controller.
    void Validate();
    void AdvanceTime(float deltaTime);
    void FollowExit();
    void UseTriggers();
    /// True when the trigger was used (a transition fired or matched the playing state).
    bool Fire(std::string_view trigger);
    void SamplePose();
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimationClip> clip_;
    int state_ = -1;
    /// Where a clip that exits to AnimatorController::Previous goes back to.
    int lastLooping_ = -1;
    /// Position in the current clip in clip lengths (beyond 1 for a finished clip that does not loop).
    double stateTime_ = 0.0;
    float fadeSeconds_ = 0.f;
    float fadeLeft_ = 0.f;
    bool bound_ = false;
    bool validated_ = false;
    AnimationPose pose_;
    std::vector<Bone> bones_;
    /// Bone values set on the last evaluation, and those a cross-fade starts from.
    std::vector<AnimationPose::Value> applied_;
    std::vector<AnimationPose::Value> fadeFrom_;
    std::vector<std::string> pending_;
    std::deque<TriggerRecord> history_;
    /// Entry in the animation world's list while registered, else -1.
    std::int32_t worldSlot_ = -1;
};

}  // namespace engine
