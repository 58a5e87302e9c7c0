#include "content/levels/LevelBox.h"

#include <cmath>

namespace {

// Tolerance for points that sit exactly on a face, after the turn's rounding.
constexpr float Slack = 1e-4f;

bool Within(float value, float halfExtent) { return std::fabs(value) <= halfExtent + Slack; }

}  // namespace

engine::Vec3 LevelBox::Local(engine::Vec3 point) const {
    return glm::inverse(engine::Math::Euler(0.f, yaw, 0.f)) * (point - position);
}

bool LevelBox::Covers(engine::Vec3 point) const {
    const engine::Vec3 local = Local(point);
    return Within(local.x, size.x / 2.f) && Within(local.z, size.z / 2.f);
}

bool LevelBox::Contains(engine::Vec3 point) const {
    const engine::Vec3 local = Local(point);
    return Covers(point) && Within(local.y, size.y / 2.f);
}
