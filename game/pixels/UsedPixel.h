#pragma once
// A piece spent from the hero's pixel column: flies on a short arc from the removed cube to the bridge or
// weapon pad being paid, and destroys itself when it arrives.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

class UsedPixel : public engine::Behaviour {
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
    /// Sideways shift along world x during the first half of the flight. [Units: wu]
    float movingOffset = 3.5f;

    // --- state ---
    /// Time left until arrival. [Units: s]
    float movingTime = 0.f;
    /// The spending point the piece flies to.
    engine::Vec3 targetPos{0.f};
    /// Bound for the stack point (true) or for targetPos (false, as every launched piece is).
    bool isCollect = true;
    PixelItemState state = PixelItemState::Idle;

    /// Launches the piece towards `target`; `k`, the piece's index within its cube from 0, sets its timing
    /// and sideways offset.
    void ActivePixel(std::int32_t k, engine::Vec3 target);

protected:
    void Update() override;

private:
    /// Shortest time to arrival. [Units: s]
    static constexpr float MinMovingTime = 0.4f;

    /// Starts the flight: a trigger without gravity.
    void MovingPixel();
    /// One frame of the flight; the piece is destroyed in the frame it arrives.
    void MoveStep(engine::Transform& body, float frameTime);
};
