#include "game/pixels/Pixels.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void Pixels::Update() {
    if (!isActive) return;
    countTime += engine::Time::deltaTime();
    if (countTime < timeToCollect) return;
    CollectPixels();
    isActive = false;
}

void Pixels::CollectPixels() {
    const engine::Transform& group = transform();
    for (int i = 0; i < group.childCount(); ++i) {
        // The group's pieces are walked and left as they are: nothing is done to a piece yet.
        [[maybe_unused]] const engine::Transform& piece = group.GetChild(i);
    }
}
