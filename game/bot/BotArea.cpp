#include "game/bot/BotArea.h"

#include <algorithm>
#include <cmath>

namespace {

/// `point` relative to the area's centre, along the area's own X and Z axes.
engine::Vec2 Local(const BotArea& area, engine::Vec3 point) {
    const engine::Vec2 d(point.x - area.centre.x, point.z - area.centre.z);
    // The own Z axis is the X axis turned a quarter back: (x, z) -> (-z, x) in a left-handed frame.
    const engine::Vec2 axisZ(-area.axisX.y, area.axisX.x);
    return {glm::dot(d, area.axisX), glm::dot(d, axisZ)};
}

}  // namespace

BotArea BotArea::Box(engine::Vec3 centre, engine::Vec3 size, float yawDegrees) {
    const float yaw = yawDegrees * engine::Math::Deg2Rad;
    // A turn of `yaw` about +Y takes +X to (cos, -sin) in world X and Z.
    return BotArea{centre, engine::Vec2(size.x, size.z) * 0.5f, engine::Vec2(std::cos(yaw), -std::sin(yaw))};
}

bool BotArea::Covers(engine::Vec3 point, float margin) const {
    const engine::Vec2 local = Local(*this, point);
    return std::abs(local.x) <= half.x + margin && std::abs(local.y) <= half.y + margin;
}

float BotArea::DistanceTo(engine::Vec3 point) const {
    const engine::Vec2 local = Local(*this, point);
    const engine::Vec2 outside(std::max(std::abs(local.x) - half.x, 0.f), std::max(std::abs(local.y) - half.y, 0.f));
    return glm::length(outside);
}
