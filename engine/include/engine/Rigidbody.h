#pragma once
// Makes the colliders of its object a body of the simulation. A dynamic body (not kinematic) is moved by
// gravity, forces and contacts, and its pose is written back to the transform after each physics step;
// a kinematic body follows its transform like a static collider but pushes dynamic bodies it moves into.
// The first collider of the object that enters the physics world carries the body; further colliders on
// the same object follow the transform. Without a collider a Rigidbody does nothing.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody final : public Component {
public:
    /// [Units: kg] [Limit: > 0; smaller values count as 0.0001]
    float mass = 1.f;
    bool useGravity = true;
    /// Moved only by its transform (game code, tweens, navigation), never by the simulation.
    bool isKinematic = false;

    /// Linear velocity after the last physics step, or as last set. [Units: wu/s]
    Vec3 velocity() const { return velocity_; }
    /// Takes effect at the next physics step and wakes the body.
    void SetVelocity(Vec3 velocity);
    /// Adds a force for the next physics step only (continuous pushes are added every frame). [Units: N]
    void AddForce(Vec3 force);
    /// At rest: the simulation stopped moving it until something touches or pushes it.
    bool IsSleeping() const { return sleeping_; }

protected:
    void OnEnable() override;

private:
    friend class PhysicsWorld;
    Vec3 velocity_{0.f};
    bool velocityChanged_ = false;
    bool sleeping_ = false;
    /// Sum of AddForce calls since the last step. [Units: N]
    Vec3 force_{0.f};
    /// Serial of the collider that carries the body in the physics world; 0 when none does.
    std::uint64_t carrier_ = 0;
};

}  // namespace engine
