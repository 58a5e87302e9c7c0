/*
 * Runs a one-shot burst of particles in world space. Play only arms the burst; the next Update
 * emits it at the object's position then, and later Updates age and move the particles until none
 * are left and Finish ends the effect. Stop drops everything at once without going through Finish,
 * so it never deactivates the object.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.283185307f;
}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::Play() {
    particles_.clear();
    playing_ = true;
    emitPending_ = true;
}

void ParticleSystem::Stop() {
    particles_.clear();
    playing_ = false;
    emitPending_ = false;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    if (emitPending_) {
        // Emitted here rather than in Play, so that whoever starts the effect may still move it.
        Emit();
        return;
    }
    Simulate(Time::deltaTime());
    if (particles_.empty()) Finish();
}

void ParticleSystem::Emit() {
    emitPending_ = false;
    const Vec3 origin = transform().position();
    // The floor keeps Simulate from dividing by a zero lifetime; a maxLifetime below it is raised
    // to match, so 2 and 1 give exactly 2.
    const float shortest = std::max(minLifetime, 1e-3f);
    for (int i = 0; i < burstCount; ++i) {
        const float angle = random_.NextRange(0.f, kTwoPi);
        const float up = random_.NextRange(0.f, 1.f);
        // Uniform height and angle spread directions evenly over the upper hemisphere at unit
        // length: up 0.6 gives across 0.8.
        const float across = std::sqrt(1.f - up * up);
        const Vec3 direction(across * std::cos(angle), up, across * std::sin(angle));
        Particle p;
        p.position = origin;
        p.velocity = direction * random_.NextRange(minSpeed, maxSpeed);
        p.size = startSize;
        p.color = startColor;
        p.lifetime = random_.NextRange(shortest, std::max(shortest, maxLifetime));
        particles_.push_back(p);
    }
    // A burstCount of zero or less finishes in this same update.
    if (particles_.empty()) Finish();
}

void ParticleSystem::Simulate(float deltaTime) {
    for (Particle& p : particles_) {
        p.age += deltaTime;
        // Velocity changes first, so the move below already includes this step's gravity.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        const float t = std::min(p.age / p.lifetime, 1.f);
        p.size = Math::Lerp(startSize, endSize, t);
        p.color = startColor + (endColor - startColor) * t;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Finish() {
    playing_ = false;
    if (deactivateOnFinish) gameObject().SetActive(false);
}

}  // namespace engine
