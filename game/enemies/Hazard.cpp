/*
 * Tests the hero's position in the strip's own axes, so a turned strip needs no extra work.
 */
#include "game/enemies/Hazard.h"

#include <cmath>

#include "game/enemies/HeroHarm.h"

bool Hazard::Covers(const engine::Transform& strip, engine::Vec2 half, engine::Vec3 point) {
    // Levelled first, so height cannot leak into x or z on a tilted strip.
    point.y = strip.position().y;
    const engine::Vec3 local = strip.InverseTransformPoint(point);
    return std::fabs(local.x) <= half.x && std::fabs(local.z) <= half.y;
}

void Hazard::Update() {
    const engine::Transform* hero = HeroHarm::Exposed();
    if (hero && Covers(transform(), half, hero->position())) HeroHarm::Strike(MySound::HazardBurn);
}
