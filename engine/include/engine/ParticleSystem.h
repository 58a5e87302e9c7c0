#pragma once
// A short burst of particles in game time: on Play (and, with playOnEnable, whenever its object is
// switched on) it emits `burstCount` particles at its object's position at the next update, moves them
// under gravity, shrinks and fades them over their lifetimes, and when the last one has died it stops
// and, with deactivateOnFinish, switches its own object off, so that a pool can hand the object out
// again. The particles live in one buffer that is reused from burst to burst; the renderer draws
// particles() and never changes them.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace engine {

class ParticleSystem final : public Behaviour {
public:
    /// One live particle, in world space.
    struct Particle {
        Vec3 position{0.f};
        /// [Units: wu/s]
        Vec3 velocity{0.f};
        /// Edge of the particle's cube. [Units: wu]
        float size = 0.f;
        Color color{1.f};
        /// Seconds lived so far and in all. [Units: s]
        float age = 0.f;
        float lifetime = 0.f;
    };

    /// Particles of one burst. [Limit: >= 0]
    int burstCount = 12;
    /// Each particle lives a random time in [minLifetime, maxLifetime]. [Units: s] [Limit: > 0]
    float minLifetime = 0.25f;
    float maxLifetime = 0.5f;
    /// Each particle leaves the centre at a random speed in [minSpeed, maxSpeed], in a random direction
    /// of the upper half-space. [Units: wu/s]
    float minSpeed = 1.5f;
    float maxSpeed = 3.5f;
    /// Size at birth and at death, interpolated over the lifetime. [Units: wu]
    float startSize = 0.15f;
    float endSize = 0.02f;
    /// Colour at birth and at death (alpha is opacity).
    Color startColor{1.f, 0.85f, 0.35f, 1.f};
    Color endColor{1.f, 0.35f, 0.1f, 0.f};
    /// [Units: wu/s²]
    Vec3 gravity{0.f, -9.81f, 0.f};
    /// Plays whenever the component becomes active.
    bool playOnEnable = true;
    /// Switches the object off once a burst has finished.
    bool deactivateOnFinish = true;

    /// Starts a new burst, dropping what is still in the air; it is emitted at the next update, at the
    /// position the object has then.
    void Play();
    /// Ends the burst at once, without switching the object off.
    void Stop();
    /// From Play until the last particle of the burst has died.
    bool isPlaying() const { return playing_; }
    /// The live particles.
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void OnEnable() override;
    /// Nothing of a switched-off effect stays in the air.
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    void Emit();
    void Simulate(float deltaTime);
    void Finish();

    std::vector<Particle> particles_;
    /// Its own generator, so that effects never shift the game's random sequence.
    Random random_{0x9a271c1e};
    bool playing_ = false;
    bool emitPending_ = false;
};

}  // namespace engine
