/*
 * Answers questions about a turned box by bringing the point into the box's own frame with Local,
 * where the faces line up with the axes and half sizes are the bounds. Corners goes the other way,
 * from local to world. Vec2 values hold world X and Z, so their y is a Z.
 */
#include "content/levels/LevelBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Tolerance for points that sit exactly on a face, after the turn's rounding.
constexpr float Slack = 1e-4f;

bool Within(float value, float halfExtent) { return std::fabs(value) <= halfExtent + Slack; }

}  // namespace

engine::Vec3 LevelBox::Local(engine::Vec3 point) const {
    // The centre is subtracted before the turn is undone: at yaw 90, a point 1 along world +X from
    // the centre becomes local +Z.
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

float LevelBox::DistanceTo(engine::Vec3 point) const {
    const engine::Vec3 local = Local(point);
    // An axis on which the point is within the extent adds 0. For a 4 by 2 footprint, local (5, 5)
    // gives 3 and 4, so the distance is 5.
    const float dx = std::max(0.f, std::fabs(local.x) - size.x / 2.f);
    const float dz = std::max(0.f, std::fabs(local.z) - size.z / 2.f);
    return std::hypot(dx, dz);
}

std::array<engine::Vec2, 4> LevelBox::Corners() const {
    const engine::Quat turn = engine::Math::Euler(0.f, yaw, 0.f);
    const engine::Vec2 half(size.x / 2.f, size.z / 2.f);
    std::array<engine::Vec2, 4> corners;
    const engine::Vec2 signs[4] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vec3 world = position + turn * engine::Vec3(signs[i].x * half.x, 0.f, signs[i].y * half.y);
        corners[i] = engine::Vec2(world.x, world.z);
    }
    return corners;
}

float LevelBox::ExitDistance(engine::Vec2 point, engine::Vec2 direction) const {
    const engine::Vec3 local = Local(engine::Vec3(point.x, position.y, point.y));
    const engine::Vec3 way =
        glm::inverse(engine::Math::Euler(0.f, yaw, 0.f)) * engine::Vec3(direction.x, 0.f, direction.y);
    float exit = std::numeric_limits<float>::max();
    const float half[2] = {size.x / 2.f, size.z / 2.f}, at[2] = {local.x, local.z}, step[2] = {way.x, way.z};
    for (int axis = 0; axis < 2; ++axis) {
        // Travel parallel to a pair of faces never reaches them, and dividing by a step near zero
        // must be avoided.
        if (std::fabs(step[axis]) < 1e-6f) continue;
        const float bound = step[axis] > 0.f ? half[axis] : -half[axis];
        // The nearer face wins: from the centre of an unturned 4 by 2 footprint along (0.6, 0.8),
        // 2 / 0.6 = 3.33 and 1 / 0.8 = 1.25 give 1.25.
        exit = std::min(exit, (bound - at[axis]) / step[axis]);
    }
    // A point slightly past the face it heads for would give a negative distance.
    return std::max(0.f, exit);
}
