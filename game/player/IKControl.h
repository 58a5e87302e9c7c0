#pragma once
// A small component beside the hero's controller: fires the machine-gun body's run and idle triggers and
// eases its own object towards a heading. Kept for designers; the hero's controller does not use it.
#include <cstdint>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class IKControl : public engine::Behaviour {
public:
    enum class State : std::int32_t { Idle = 0, Run = 1 };

    /// The IKControl created last, or nullptr once it is gone.
    static IKControl* Instance();

    /// The animator it drives.
    engine::Ref<engine::Animator> animator;
    /// Interpolation speed of LookAt. [Units: 1/s]
    float rotateSpeed = 10.f;

    /// Run fires "MGRun"; Idle fires "MGIdle" and logs "MGIdle".
    void ChangeState(State state);
    /// Eases this object's rotation (component-wise, not spherical) towards the look rotation of
    /// `position`, taken as a direction, by frame time × rotateSpeed.
    void LookAt(engine::Vec3 position);

protected:
    void Awake() override;

private:
    static engine::Ref<IKControl> _instance;
};
