#include "game/pixels/UsedPixel.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/level/GameManager.h"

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
    if (engine::Rigidbody* rigid = rb.Get()) rigid->useGravity = false;
    if (engine::Collider* shape = myCollider.Get()) shape->isTrigger = true;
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
    engine::Vec3 target = targetPos;
    if (isCollect) {
        const GameManager* flow = GameManager::Instance();
        target = flow ? flow->StackPixelPosition() : engine::Vec3(0.f);
    }
    // A flight of no length arrives at once.
    float progress = maxMovingTime > 0.f ? 1.f - movingTime / maxMovingTime : 1.f;
    if (progress < 0.5f) {
        target.y += progress * movingHeight;
        target.x += movingOffset;
    } else if (progress < 1.f) {
        target.y += (1.f - progress) * movingHeight;
    } else {
        progress = 1.f;
        // Gone at the end of this frame, after the last placement below.
        engine::GameObject::Destroy(&gameObject());
    }
    // The piece's own placement is read once a frame and serves both for the start of the line and for
    // placing the body, which the template makes a direct child.
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const engine::Vec3 from(toWorld[3]);
    const engine::Vec3 at = from + (target - from) * std::clamp(progress, 0.f, 1.f);
    if (body.parent() == &transform())
        body.SetLocalPosition(engine::Vec3(glm::affineInverse(toWorld) * engine::Vec4(at, 1.f)));
    else
        body.SetPosition(at);
}
