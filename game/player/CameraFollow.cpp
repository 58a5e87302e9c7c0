#include "game/player/CameraFollow.h"

#include <cmath>

#include "engine/Time.h"

engine::Vec3 CameraFollow::Goal() const {
    const auto* followed = target.Get();
    return followed ? followed->position() + offset : transform().position();
}

void CameraFollow::LateUpdate() {
    if (!placed) {
        placed = true;
        transform().SetPosition(Goal());
        return;
    }
    // Exponential smoothing: the same glide whatever the frame rate.
    const float keep = std::exp(-followSpeed * engine::Time::deltaTime());
    const engine::Vec3 here = transform().position();
    transform().SetPosition(Goal() + (here - Goal()) * keep);
}
