/*
 * Turns the time left into a place on a flight path: Progress gives the fraction flown, ArcPoint
 * lifts the target for it, and PlaceBody sets the body between the piece and that lifted point.
 */
#include "game/pixels/PixelFlight.h"

#include <algorithm>

#include "game/level/GameManager.h"

float PixelFlight::Progress(float timeLeft, float length) { return length > 0.f ? 1.f - timeLeft / length : 1.f; }

engine::Vec3 PixelFlight::ArcPoint(engine::Vec3 target, float progress, float height, float offsetX) {
    // With a height of 2 the lift is 0.5 at progress 0.25, 1 at 0.5 and 0.5 again at 0.75. The
    // sideways shift does not fade; it ends at 0.5.
    if (progress < 0.5f) {
        target.y += progress * height;
        target.x += offsetX;
    } else if (progress < 1.f) {
        target.y += (1.f - progress) * height;
    }
    return target;
}

engine::Vec3 PixelFlight::PlaceBody(const engine::Transform& piece, engine::Transform& body, engine::Vec3 point,
                                    float progress) {
    const engine::Vec3 from = piece.position();
    // Progress passes 1 once the time left is negative; the clamp stops the body at the point.
    const engine::Vec3 at = from + (point - from) * std::clamp(progress, 0.f, 1.f);
    // The templates make the body a direct child of the piece, whose placement is already at hand.
    if (body.parent() == &piece)
        body.SetLocalPosition(piece.InverseTransformPoint(at));
    else
        body.SetPosition(at);
    return at;
}

void PixelFlight::MakeWeightless(engine::Rigidbody* rb, engine::Collider* collider) {
    if (rb) rb->useGravity = false;
    if (collider) collider->isTrigger = true;
}

engine::Vec3 PixelFlight::StackPoint() {
    const GameManager* flow = GameManager::Instance();
    return flow ? flow->StackPixelPosition() : engine::Vec3(0.f);
}
