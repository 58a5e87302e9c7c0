#pragma once
// The physics module: a Bullet world holding every collider that is in play. Reached through
// Engine::Current().Module<PhysicsWorld>() (made on first use, ended after every object). Once per
// frame, at Engine::Stage::Physics, it
//   1. pushes each collider's world pose and scaled shape from its transform into the simulation,
//   2. runs one simulation step of the frame's game time,
//   3. writes the pose and velocity of each dynamic body back to its transform and Rigidbody,
//   4. reports the overlaps that started this step, where at least one collider is a trigger, by calling
//      OnTriggerEnter on every enabled behaviour of both objects.
// Colliders leave the world at once when disabled, deactivated or destroyed. Tags are not filtered here;
// game code reads them from the collider it is given. Layers meet each other unless told to ignore
// each other (IgnoreLayerCollision), which keeps crowds of small pieces from testing one another.
#include <cstddef>
#include <memory>

#include "engine/EngineModule.h"
#include "engine/Math.h"

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineModule {
public:
    /// What a ray met first.
    struct RaycastHit {
        /// Where the ray met the collider's surface. [Units: wu]
        Vec3 point{0.f};
        /// The surface's outward unit normal there.
        Vec3 normal{0.f};
        /// From the ray's start to `point`. [Units: wu]
        float distance = 0.f;
        /// Valid until the end of the frame.
        Collider* collider = nullptr;
    };

    /// Hooks the step into the current engine's Physics stage.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of every dynamic body that uses gravity. [Units: wu/s²] Default: (0, -9.81, 0).
    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    /// Layers are 0 .. LayerCount - 1 (GameObject::layer()).
    static constexpr int LayerCount = 32;
    /// Colliders on layers `a` and `b` (the same or different) stop or start meeting. Takes effect for
    /// pairs that begin to overlap from the next step on; an out-of-range layer is ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Trigger colliders without a Rigidbody on a swarm layer stay out of the Bullet simulation: the world
    /// finds their overlaps itself each step, through a spatial hash of them, with the colliders of every
    /// layer they meet, and reports them as any other. For crowds of moving trigger volumes (a horde's
    /// bodies), where each Bullet object costs about a microsecond a step once it moves. Takes effect at
    /// the next step; an out-of-range layer is ignored. Rays never see triggers, these included.
    void SetSwarmLayer(int layer, bool swarm = true);
    bool IsSwarmLayer(int layer) const;
    /// The first solid (not trigger) collider on the segment from `from` to `to`, as the last step placed
    /// the colliders (moves since then count from the next step). With a `layer` (0 .. LayerCount - 1),
    /// only colliders on layers that meet it are seen. False, leaving `hit` as it was, when none is.
    bool Raycast(Vec3 from, Vec3 to, RaycastHit& hit, int layer = -1) const;
    /// Colliders in the world now.
    std::size_t colliderCount() const;
    /// Overlapping collider pairs with a trigger, as found by the last step.
    std::size_t triggerPairCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Hands the colliders already in the world on `rigidbody`'s object over to it.
    void Attach(Rigidbody& rigidbody);
    static void CallTriggerEnter(Behaviour& behaviour, Collider& other);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
