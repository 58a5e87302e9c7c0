#pragma once
// A loose pixel piece: bursts out of a destroyed enemy, hangs in the air, then flies on an arc to the
// stack point on the hero's back, where his trigger volume collects it; or, thrown out of the dead hero's
// stack, falls to the ground as a physical cube.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

class PixelItem : public engine::Behaviour {
public:
    enum class PixelItemState : std::int32_t { Idle = 0, Moving = 1, Pending = 2 };

    // --- set in the template ---
    /// The visible body; the flight moves it.
    engine::Ref<engine::Transform> px;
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
    /// Target used instead of the stack point when isCollect is false.
    engine::Vec3 targetPos{0.f};
    /// Bound for the stack point (true) or released from the dead hero's stack (false).
    bool isCollect = true;
    PixelItemState state = PixelItemState::Idle;

    /// The burst out of a destroyed enemy at `pos`; `k` is the piece's index from 0.
    void ActivePixel(engine::Vec3 pos, std::int32_t k);
    /// Thrown out of the dead hero's stack at `pos`.
    void Release(engine::Vec3 pos);

protected:
    void Update() override;

private:
    /// Length of the burst out of the enemy, and the shortest time to arrival. [Units: s]
    static constexpr float BurstTime = 0.4f;
    static constexpr float MinMovingTime = 0.4f;
    /// Length of the throw out of the dead hero's stack. [Units: s]
    static constexpr float ReleaseTime = 0.3f;

    /// Starts the flight: a trigger without gravity.
    void MovingPixel();
    /// The burst is over: the piece waits before its flight.
    void OnTweenCompleted();
    /// The throw is over: the piece becomes a solid cube that falls.
    void OnRelease();
    /// One frame of the flight towards the stack point (or targetPos for a released piece).
    void MoveStep(engine::Transform& body, float frameTime);
};
