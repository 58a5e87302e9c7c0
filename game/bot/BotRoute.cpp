/*
 * Keeps a list of corners and a cursor, `next_`, into it. Plan fills the list, Bend may reshape
 * it, and Direction moves the cursor forward as the hero walks; Remaining reads the cursor without
 * moving it. Lengths are measured on the ground, ignoring height.
 */
#include "game/bot/BotRoute.h"

#include <algorithm>

#include "engine/NavMesh.h"

float BotRoute::Flat(engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::Vec2(b.x - a.x, b.z - a.z)); }

float BotRoute::Length(const std::vector<engine::Vec3>& corners) {
    float total = 0.f;
    for (std::size_t i = 1; i < corners.size(); ++i) total += Flat(corners[i - 1], corners[i]);
    return total;
}

bool BotRoute::Plan(engine::Vec3 from, engine::Vec3 to) {
    // Corner 0 is the start itself. If the path comes back empty, 1 is already past the end and
    // Direction gives zero.
    next_ = 1;
    return engine::NavMesh::CalculatePath(from, to, corners_);
}

void BotRoute::Bend(const std::function<void(std::vector<engine::Vec3>&)>& change) {
    change(corners_);
    // The list may have changed size, so the cursor starts over, at 0 if nothing is left.
    next_ = std::min<std::size_t>(1, corners_.size());
}

void BotRoute::Clear() {
    corners_.clear();
    next_ = 0;
}

// Needs `next_` to be a valid index, which Direction checks first. At 0.2 from a corner with the
// next leg blocked, the hero keeps walking until he is within 0.05.
bool BotRoute::Passed(engine::Vec3 hero) const {
    const float distance = Flat(hero, corners_[next_]);
    if (distance >= CornerReached) return false;
    if (distance < CornerTouched || next_ + 1 >= corners_.size()) return true;
    engine::Vec3 hit;
    return !engine::NavMesh::Raycast(hero, corners_[next_ + 1], hit);
}

engine::Vec2 BotRoute::Direction(engine::Vec3 hero) {
    while (next_ < corners_.size() && Passed(hero)) ++next_;
    if (next_ >= corners_.size()) return engine::Vec2(0.f);
    const engine::Vec3 corner = corners_[next_];
    const engine::Vec2 d(corner.x - hero.x, corner.z - hero.z);
    const float length = glm::length(d);
    return length > 1e-4f ? d / length : engine::Vec2(0.f);
}

float BotRoute::Remaining(engine::Vec3 hero) const {
    if (next_ >= corners_.size()) return 0.f;
    float total = Flat(hero, corners_[next_]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i) total += Flat(corners_[i - 1], corners_[i]);
    return total;
}
