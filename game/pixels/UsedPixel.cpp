#include "game/pixels/UsedPixel.h"

#include <algorithm>

#include "engine/GameObject.h"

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

void UsedPixel::Arrived() { engine::GameObject::Destroy(&gameObject()); }
