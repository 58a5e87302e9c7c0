#pragma once
// Keeps the main camera at a fixed offset from the hero (behind and above him), gliding after him
// rather than jumping, and never turning: the scene sets the camera's view direction once.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class CameraFollow : public engine::Behaviour {
public:
    /// The transform followed (the hero's root).
    engine::Ref<engine::Transform> target;
    /// Where the camera stands relative to the target, in world axes. [Units: wu]
    engine::Vec3 offset{0.f, 12.f, -9.f};
    /// How quickly the camera closes the gap: the fraction left after one second is e^-followSpeed.
    /// [Units: 1/s] [Limit: >= 0; 0 never moves after the first frame]
    float followSpeed = 8.f;

    /// Where the camera wants to be now: the target's position plus the offset (its own position
    /// without a target).
    engine::Vec3 Goal() const;

protected:
    /// After everything has moved this frame. The first time it jumps onto the goal, so that the view
    /// does not sweep across the level to where the hero was placed.
    void LateUpdate() override;

private:
    bool placed = false;
};
