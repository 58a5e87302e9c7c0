#pragma once
// A pixel piece that flies: what loose pieces (PixelItem) and spent pieces (UsedPixel) share. The piece
// waits `pendingTime`, then flies for `movingTime` on an arc (PixelFlight) from where it stands to the
// stack point on the hero's back (isCollect) or to `targetPos`, moving its visible body `px`; its physics,
// where it has any, become a trigger without gravity for the flight.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

class PixelPiece : public engine::Behaviour {
public:
    enum class PixelItemState : std::int32_t { Idle = 0, Moving = 1, Pending = 2 };

    // --- set in the template ---
    /// The visible body; the flight moves it.
    engine::Ref<engine::Transform> px;
    /// Optional physics body and collider; the flight makes them a trigger without gravity.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> myCollider;
    /// Time left waiting before the flight. [Units: s]
    float pendingTime = 0.5f;
    /// Length of the flight proper. [Units: s]
    float maxMovingTime = 0.4f;
    /// Height factor of the arc. [Units: wu]
    float movingHeight = 3.5f;

    // --- state ---
    /// Time left until arrival. [Units: s]
    float movingTime = 0.f;
    /// Where the piece flies when isCollect is false.
    engine::Vec3 targetPos{0.f};
    /// Bound for the stack point (true) or for targetPos (false).
    bool isCollect = true;
    PixelItemState state = PixelItemState::Idle;

protected:
    /// The wait, then one frame of the flight.
    void Update() override;
    /// Starts the flight: a trigger without gravity. Does nothing when it has started.
    void MovingPixel();
    /// Sideways shift along world x during the first half of the flight. [Units: wu]
    virtual float SideShift() const { return 0.f; }
    /// The frame in which the flight reached its end (and every later one while the piece lives).
    virtual void Arrived() {}

private:
    /// One frame of the flight towards the stack point or targetPos.
    void MoveStep(engine::Transform& body, float frameTime);
};
