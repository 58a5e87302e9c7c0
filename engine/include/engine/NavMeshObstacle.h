#pragma once
// A box that closes the navigation mesh under it while it carves: while its object is active, the
// obstacle enabled and `carving` on, no path goes through the box's footprint (widened by the agent
// radius) and agents standing there are put on the nearest open ground within their reach; switched off
// or destroyed, the ground opens again.
// A change re-bakes the mesh (agents kept), so it suits gates, bridges and doors that change a few times
// a level, not things that move all the time. Without `carving` the obstacle does nothing.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class NavMeshObstacle final : public Behaviour {
public:
    NavMeshObstacle() = default;
    ~NavMeshObstacle() override;

    /// Box size along the object's local axes, before its scale. [Units: wu] [Limit: >= 0]
    Vec3 size{1.f};
    /// Box centre in the object's local space. [Units: wu]
    Vec3 center{0.f};
    bool carving = false;
    /// The mesh is carved again once a corner of the box has moved this far from where it was carved.
    /// [Units: wu] [Limit: >= 0]
    float carvingMoveThreshold = 0.1f;

    /// The eight world-space corners of the box now.
    void WorldCorners(Vec3 (&corners)[8]) const;
    /// Enabled, on an active object, and carving.
    bool isCarving() const { return carving && isActiveAndEnabled(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
