#include "game/pixels/PixelPiece.h"

#include "engine/Time.h"
#include "game/pixels/PixelFlight.h"

void PixelPiece::Update() {
    engine::Transform* body = px.Get();
    if (!body) return;
    const float frameTime = engine::Time::deltaTime();
    if (state == PixelItemState::Pending) {
        pendingTime -= frameTime;
        if (pendingTime < 0.f) MovingPixel();
    }
    if (state == PixelItemState::Moving) MoveStep(*body, frameTime);
}

void PixelPiece::MovingPixel() {
    if (state == PixelItemState::Moving) return;
    state = PixelItemState::Moving;
    PixelFlight::MakeWeightless(rb.Get(), myCollider.Get());
}

void PixelPiece::MoveStep(engine::Transform& body, float frameTime) {
    movingTime -= frameTime;
    const float progress = PixelFlight::Progress(movingTime, maxMovingTime);
    const engine::Vec3 target = isCollect ? PixelFlight::StackPoint() : targetPos;
    PixelFlight::PlaceBody(transform(), body, PixelFlight::ArcPoint(target, progress, movingHeight, SideShift()),
                           progress);
    if (progress >= 1.f) Arrived();
}
