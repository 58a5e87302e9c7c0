/*
 * Turns the bar first and then tests the hero against the new angle, so the hit matches the bar as
 * placed this frame.
 */
#include "game/enemies/Spinner.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "game/enemies/HeroHarm.h"

bool Spinner::Touches(engine::Vec3 pivot, float angle, float length, engine::Vec3 point) {
    const float radians = glm::radians(angle);
    const engine::Vec2 along(std::sin(radians), std::cos(radians));
    const engine::Vec2 offset(point.x - pivot.x, point.z - pivot.z);
    // The nearest point of the bar, which reaches half its length either side of the post.
    const float t = std::clamp(glm::dot(offset, along), -length / 2.f, length / 2.f);
    return glm::length(offset - along * t) <= TouchDistance;
}

void Spinner::Update() {
    angle = std::fmod(angle + speed * engine::Time::deltaTime(), 360.f);
    if (engine::Transform* turning = bar.Get()) turning->SetLocalRotation(engine::Math::Euler(0.f, angle, 0.f));
    const engine::Transform* hero = HeroHarm::Exposed();
    if (hero && Touches(transform().position(), angle, length, hero->position())) HeroHarm::Strike(MySound::SpinnerHit);
}
