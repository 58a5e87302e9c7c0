#pragma once
// A pixel piece that flies: what loose pieces (PixelItem) and spent pieces (UsedPixel) share. The piece
// waits `pendingTime`, then flies for `movingTime` on an arc (PixelFlight) from where it stands to the
// stack point on the hero's back (isCollect) or to `targetPos`, moving its visible body `px`.
//
// NOTE: a piece has no per-frame callback and no body in the physics world. While it is active it is
// one entry of the scene's PixelFlightSystem, which steps every piece in one pass and tests the loose
// ones against the hero's trigger volume itself. `rb` and `myCollider` describe the piece to it: the
// collider's shape is what touches the hero, and a solid collider whose body uses gravity falls until it
// meets solid ground below it. The template keeps that collider out of the physics world. Once the
// hero's store has collected a piece (hidden its body), the system lets it go and destroys its object.
#include <cstdint>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

class PixelFlightSystem;

class PixelPiece : public engine::Component {
public:
    enum class PixelItemState : std::int32_t { Idle = 0, Moving = 1, Pending = 2 };

    // --- set in the template ---
    /// The visible body; the flight moves it.
    engine::Ref<engine::Transform> px;
    /// Optional body and collider: the flight makes them a trigger without gravity; a solid collider with
    /// gravity on makes a piece that falls. Neither is put into the physics world.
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

    /// What one step of a piece needs to know of the frame; the same for every piece.
    struct Frame {
        /// Game time of the frame. [Units: s]
        float deltaTime = 0.f;
        /// Where pieces bound for the hero's stack fly this frame.
        engine::Vec3 stackPoint{0.f};
        bool heroDead = false;
    };

protected:
    /// Joins the flight system of the scene, which steps the piece from the next frame on.
    void OnEnable() override;
    /// Leaves it.
    void OnDisable() override;
    /// Before the wait and the flight of each frame, while the body exists.
    virtual void BeforeStep(const Frame& frame) { (void)frame; }
    /// Starts the flight: a trigger without gravity. Does nothing when it has started.
    void MovingPixel();
    /// Sideways shift along world x during the first half of the flight. [Units: wu]
    virtual float SideShift() const { return 0.f; }
    /// The frame in which the flight reached its end (and every later one while the piece lives).
    virtual void Arrived() {}

private:
    friend class PixelFlightSystem;

    /// One frame of the piece: the wait, the flight or the fall. True with the body's world position in
    /// `bodyAt` when the piece can touch the hero this frame: it has a collider and its body is in play.
    bool Step(const Frame& frame, engine::Vec3& bodyAt);
    /// One frame of the flight towards the stack point or targetPos; where the body is put.
    engine::Vec3 MoveStep(engine::Transform& body, const Frame& frame);
    /// One frame of falling: a solid piece with gravity on drops until it rests on solid ground.
    engine::Vec3 FallStep(engine::Transform& body, float frameTime);
    bool Falls() const;
    /// Its body was hidden while the piece is in play: the hero's store collected it, and it is done.
    bool Collected() const;
    /// Half the piece's size, as a sphere that touches the hero. [Units: wu]
    float TouchRadius();

    /// Entry in the flight system while the piece is in it, else -1.
    std::int32_t flightSlot_ = -1;
    /// A falling piece's speed. [Units: wu/s]
    engine::Vec3 fallVelocity_{0.f};
    /// Came to rest on the ground; it falls no further.
    bool resting_ = false;
    /// Negative until first needed. [Units: wu]
    float touchRadius_ = -1.f;
};
