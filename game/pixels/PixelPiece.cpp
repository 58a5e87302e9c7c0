/*
 * Takes one piece through its wait, its flight or its fall, a frame at a time. Step drives it all:
 * when the wait runs out it calls MovingPixel, then MoveStep or FallStep places the body, and the
 * position goes back to the caller for the touch test. Enabling and disabling the piece only
 * enters it in the flight system or takes it out.
 */
#include "game/pixels/PixelPiece.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "game/pixels/PixelFlight.h"
#include "game/pixels/PixelFlightSystem.h"

void PixelPiece::OnEnable() { PixelFlightSystem::Join(*this); }

void PixelPiece::OnDisable() { PixelFlightSystem::Leave(*this); }

bool PixelPiece::Step(const Frame& frame, engine::Vec3& bodyAt) {
    engine::Transform* body = px.Get();
    if (!body) return false;
    // The hook may hide the body, so it has to run before the visibility check below.
    BeforeStep(frame);
    // A hidden body (collected, or its piece switched off just now) is out of play.
    if (!body->gameObject().activeInHierarchy()) return false;
    if (state == PixelItemState::Pending) {
        pendingTime -= frame.deltaTime;
        // The flight check that follows is not an else branch, so a piece whose wait ends here
        // also makes its first flight step in this frame.
        if (pendingTime < 0.f) MovingPixel();
    }
    if (state == PixelItemState::Moving) {
        bodyAt = MoveStep(*body, frame);
    } else if (Falls()) {
        bodyAt = FallStep(*body, frame.deltaTime);
    } else {
        // Only a piece with a collider can touch the hero: the others need not know where they are.
        if (!myCollider) return false;
        bodyAt = body->position();
    }
    return myCollider.Get() != nullptr;
}

bool PixelPiece::Collected() const {
    const engine::Transform* body = px.Get();
    // The body's own switch is tested, not its state in the hierarchy: switching off the whole
    // piece leaves that switch on and does not count as collected.
    return body && !body->gameObject().activeSelf() && gameObject().activeInHierarchy();
}

void PixelPiece::MovingPixel() {
    if (state == PixelItemState::Moving) return;
    state = PixelItemState::Moving;
    PixelFlight::MakeWeightless(rb.Get(), myCollider.Get());
}

engine::Vec3 PixelPiece::MoveStep(engine::Transform& body, const Frame& frame) {
    movingTime -= frame.deltaTime;
    const float progress = PixelFlight::Progress(movingTime, maxMovingTime);
    // The stack point is read afresh each frame, so the arc's end follows the hero as he moves.
    const engine::Vec3 target = isCollect ? frame.stackPoint : targetPos;
    const engine::Vec3 at = PixelFlight::PlaceBody(
        transform(), body, PixelFlight::ArcPoint(target, progress, movingHeight, SideShift()), progress);
    if (progress >= 1.f) Arrived();
    return at;
}

bool PixelPiece::Falls() const {
    // A landed piece stops here, which spares it a ray every frame.
    if (resting_) return false;
    const engine::Rigidbody* body = rb.Get();
    const engine::Collider* shape = myCollider.Get();
    return body && body->useGravity && !body->isKinematic && shape && !shape->isTrigger;
}

engine::Vec3 PixelPiece::FallStep(engine::Transform& body, float frameTime) {
    const engine::Vec3 from = body.position();
    auto* world = engine::Engine::Current().FindModule<engine::PhysicsWorld>();
    const engine::Vec3 gravity = world ? world->gravity() : engine::Vec3(0.f, -9.81f, 0.f);
    // Speed is updated before position: from rest, with gravity 9.81 and a 0.1 s frame, speed
    // becomes 0.981 and the piece drops 0.0981.
    fallVelocity_ += gravity * frameTime;
    const engine::Vec3 step = fallVelocity_ * frameTime;
    const float length = glm::length(step);
    // With no frame time or no gravity the step can be zero, and dividing by its length below
    // would give an invalid direction.
    if (length <= 0.f) return from;
    // The ray runs from the centre to the leading face of the piece at the end of this frame's fall.
    const engine::Vec3 along = step / length;
    const float half = TouchRadius();
    engine::PhysicsWorld::RaycastHit ground;
    engine::Vec3 to = from + step;
    if (world && world->Raycast(from, to + along * half, ground, body.gameObject().layer())) {
        // Stops the leading face on the ground: a hit at 0.25 with a half size of 0.1 moves the
        // centre 0.15. The floor of 0 keeps a piece that starts closer than its half size from
        // being pushed backwards.
        to = from + along * std::max(ground.distance - half, 0.f);
        fallVelocity_ = engine::Vec3(0.f);
        resting_ = true;
    }
    body.SetPosition(to);
    return to;
}

float PixelPiece::TouchRadius() {
    // Measured once and kept, so later changes of scale have no effect. A missing collider gives 0
    // without storing it, and one assigned later is still measured.
    if (touchRadius_ >= 0.f) return touchRadius_;
    const engine::Collider* shape = myCollider.Get();
    if (!shape) return 0.f;
    const engine::Collider::WorldShape world = shape->ShapeAt(shape->transform().lossyScale());
    touchRadius_ = world.kind == engine::Collider::WorldShape::Kind::Box
                       ? std::max({world.dims.x, world.dims.y, world.dims.z})
                       : world.dims.x;
    return touchRadius_;
}
