#pragma once
// Base of the shapes the physics world collides and overlaps: box, sphere and capsule. A collider on an
// object that is active in the hierarchy, and enabled, is in the physics world from its OnEnable to its
// OnDisable; it follows its transform (position, rotation and world scale) on every physics step. With
// `isTrigger` it resolves no contacts and reports the start of each overlap through OnTriggerEnter to
// the behaviours of both objects.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    /// A collider's shape in world units, at some world scale.
    struct WorldShape {
        enum class Kind : std::uint8_t { Box, Sphere, Capsule };
        Kind kind = Kind::Box;
        /// Box: half extents; sphere: x is the radius; capsule: x is the radius, y the length of the
        /// straight part between the two caps (along the local Y axis). [Units: wu]
        Vec3 dims{0.f};
        bool operator==(const WorldShape&) const = default;
    };

    ~Collider() override;

    /// Overlaps only: reports OnTriggerEnter and pushes nothing away.
    bool isTrigger = false;
    /// Centre of the shape relative to the object's origin, in local units (scaled and rotated with the
    /// transform). [Units: wu]
    Vec3 center{0.f};

    bool enabled() const { return enabled_; }
    /// A disabled collider leaves the physics world at once and comes back, as a new entry, when enabled.
    void SetEnabled(bool enabled);
    /// The Rigidbody on this object, or nullptr: then the collider is static and only follows its transform.
    Rigidbody* attachedRigidbody() const;
    /// Centre of the shape in world space. [Units: wu]
    Vec3 worldCenter() const;
    /// The point of the shape, as its transform places it now, nearest the world point `point`: `point`
    /// itself when it lies inside. Works whether or not the collider is in the physics world. [Units: wu]
    Vec3 ClosestPoint(Vec3 point) const;
    /// Radius of a sphere about worldCenter() that holds the whole shape. [Units: wu]
    float BoundingRadius() const;
    /// The shape at world scale `scale` (taken as absolute values).
    virtual WorldShape ShapeAt(Vec3 scale) const = 0;
    /// In the physics world now (enabled, on an active object, not destroyed).
    bool inWorld() const { return serial_ != 0; }

protected:
    Collider() = default;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;
    void Join();
    void Leave();

    bool enabled_ = true;
    /// Between the component's OnEnable and OnDisable.
    bool live_ = false;
    /// This stay in the physics world; 0 while out of it. Every entry gets a new one, so overlaps from
    /// before a removal never carry over.
    std::uint64_t serial_ = 0;
    /// Index in the physics world's body list while in the world.
    std::int32_t slot_ = -1;
};

}  // namespace engine
