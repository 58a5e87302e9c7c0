#include "game/pixels/UsedPixel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/pixels/PixelFlight.h"

void UsedPixel::ActivePixel(std::int32_t k, engine::Vec3 target) {
    pendingTime = 0.f;
    maxMovingTime = 0.2f;
    isCollect = false;
    state = PixelItemState::Pending;
    targetPos = target;
    // Even pieces go later and to one side the higher their index, odd ones to the other side.
    const float index = static_cast<float>(k);
    const bool even = k % 2 == 0;
    movingTime = even ? 0.2f + 0.05f * index : 0.2f - 0.05f * index;
    movingOffset = even ? 0.01f * index : -0.01f * index;
    movingTime = std::max(movingTime, MinMovingTime);
}

void UsedPixel::MovingPixel() {
    if (state == PixelItemState::Moving) return;
    state = PixelItemState::Moving;
    PixelFlight::MakeWeightless(rb.Get(), myCollider.Get());
}

void UsedPixel::Update() {
    engine::Transform* body = px.Get();
    if (!body) return;
    const float frameTime = engine::Time::deltaTime();
    if (state == PixelItemState::Pending) {
        pendingTime -= frameTime;
        if (pendingTime < 0.f) MovingPixel();
    }
    if (state == PixelItemState::Moving) MoveStep(*body, frameTime);
}

void UsedPixel::MoveStep(engine::Transform& body, float frameTime) {
    movingTime -= frameTime;
    const float progress = PixelFlight::Progress(movingTime, maxMovingTime);
    const engine::Vec3 target = isCollect ? PixelFlight::StackPoint() : targetPos;
    PixelFlight::PlaceBody(transform(), body, PixelFlight::ArcPoint(target, progress, movingHeight, movingOffset),
                           progress);
    // Gone at the end of this frame, after this last placement.
    if (progress >= 1.f) engine::GameObject::Destroy(&gameObject());
}
