#pragma once
// A component with an enabled switch and the per-frame callbacks of the frame loop. Game code derives
// from it and overrides the callbacks it needs.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Switching fires OnEnable / OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs `routine` at once up to its first wait; the engine resumes it after each wait. It stops when
    /// this behaviour is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Behaviour() = default;
    ~Behaviour() override;

    /// Called once before the first Update, on the first frame on which the behaviour is active.
    virtual void Start() {}
    /// NOTE: the base versions of Update and LateUpdate do nothing, and tell the engine that this
    /// behaviour has no such step, so that it is not called again (thousands of behaviours of a horde
    /// have none). An override never calls them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    /// A collider of this object started to overlap `other`, and one of the two is a trigger.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class PhysicsWorld;
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    /// The behaviour's class has no Update (or LateUpdate): its base version ran.
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    /// Position in the engine's update list, or -1 when not listed.
    std::int64_t updateIndex_ = -1;
};

}  // namespace engine
