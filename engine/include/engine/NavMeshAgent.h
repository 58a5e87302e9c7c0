#pragma once
// Moves its object over the navigation mesh: along a path to a destination, around walls and other
// agents, or at a velocity the game sets. Agents that share a destination with many others walk down
// one flow field with them instead of planning a path each (see NavMeshWorld); the calls below behave
// the same either way. At the navigation stage of every frame the agent moves, then
// its transform is put on the agent's position on the mesh (feet on the surface) and, with
// updateRotation, turned towards the direction of travel. A transform moved by game code since the last
// frame warps the agent there. Disabled agents and agents on inactive objects are off the mesh and do
// nothing. Reach the mesh with a NavMeshSurface; placement waits until a mesh exists.
#include <cstddef>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class NavMeshAgent final : public Behaviour {
public:
    enum class PathStatus {
        /// The path ends at the destination.
        Complete,
        /// The destination cannot be reached: the path ends at the nearest reachable point.
        Partial,
        /// No path: none asked for, or the destination is off the mesh.
        Invalid,
    };
    /// How hard the agent looks for a velocity that keeps clear of other agents and walls.
    enum class Avoidance { None, Low, Medium, High };

    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    /// Top speed along a path. [Units: wu/s] [Limit: >= 0]
    float speed = 3.5f;
    /// [Units: wu/s²] [Limit: >= 0]
    float acceleration = 8.f;
    /// How fast the transform turns towards the direction of travel. [Units: degrees/s] [Limit: >= 0]
    float angularSpeed = 120.f;
    /// Turns the transform about Y towards the direction of travel.
    bool updateRotation = true;
    /// Other agents keep this far from the agent's centre. [Units: wu] [Limit: > 0] Clearance from walls
    /// comes from the surface's agentRadius.
    float radius = 0.5f;
    /// [Units: wu] [Limit: > 0]
    float height = 2.f;
    /// The agent stops (and its path ends) when it is this close to the destination along the path.
    /// [Units: wu] [Limit: >= 0]
    float stoppingDistance = 0.f;
    /// Halts the agent at once (velocity zero) and keeps it in place; the destination is kept and
    /// followed again when this goes back to false.
    bool isStopped = false;
    Avoidance avoidance = Avoidance::Medium;

    /// Asks for a path to the point of the mesh nearest `target`. The path is planned at the next
    /// navigation stage (pathPending until then); with a path already running, small moves of the
    /// destination just bend its end. False when the agent is not on a mesh; the destination is still
    /// kept and followed once the agent is placed.
    bool SetDestination(Vec3 target);
    /// The destination asked for last (the agent's position when none was).
    Vec3 destination() const;
    /// Drops the destination and the path; the agent slows down to a stop.
    void ResetPath();

    /// The agent's velocity (zero while stopped). [Units: wu/s]
    Vec3 velocity() const { return isStopped ? Vec3(0.f) : velocity_; }
    /// Moves the agent at `velocity` over the mesh at the next navigation stage (not limited by speed or
    /// acceleration; it slides along the mesh's edges and never leaves the mesh). Afterwards it steers
    /// as before: it goes on along its path, or slows down to a stop.
    void SetVelocity(Vec3 velocity);

    /// Distance left along the path; +infinity while the path is pending, 0 without a path.
    /// [Units: wu]
    float remainingDistance() const;
    /// A path is being followed (false once arrived, stopped or moving at a set velocity).
    bool hasPath() const { return hasPath_; }
    /// A path was asked for and is not planned yet.
    bool pathPending() const;
    PathStatus pathStatus() const { return pathStatus_; }
    /// Placed on a navigation mesh.
    bool isOnNavMesh() const { return crowdIndex_ >= 0 || onField_; }
    /// Puts the agent at the point of the mesh nearest `position` at once (transform too), dropping its
    /// velocity; the destination is kept. False when no mesh is near: the transform is still moved and
    /// the agent placed when a mesh reaches it.
    bool Warp(Vec3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;

    // --- kept by the NavMeshWorld ---
    /// Slot in the world's crowd, or -1 when not in it (off the mesh, or on a flow field).
    int crowdIndex_ = -1;
    /// Walks on a flow field shared with the other agents bound for its destination's cell.
    bool onField_ = false;
    /// Where it stands on the field (feet on the mesh).
    Vec3 fieldPosition_{0.f};
    /// The world's field it follows, or -1 while none is ready for it.
    int fieldSlot_ = -1;
    /// The cell of the grid its destination lies in this frame, or -1.
    int destinationCell_ = -1;
    /// A destination cell whose field cannot reach the agent: it keeps the crowd while its destination
    /// stays there. -1 for none.
    int refusedCell_ = -1;
    bool registered_ = false;
    /// Entry in the world's list of agents while registered.
    std::size_t worldSlot_ = 0;
    Vec3 velocity_{0.f};
    Vec3 requestedVelocity_{0.f};
    bool velocityRequested_ = false;
    /// The last frame moved at a requested velocity: the path is planned again.
    bool movedAtVelocity_ = false;
    Vec3 destination_{0.f};
    bool hasDestination_ = false;
    /// The destination moved since the path (or its end) was last made to match it.
    bool destinationChanged_ = false;
    /// The destination the running path leads to.
    Vec3 pathDestination_{0.f};
    /// Seconds since the last full plan. [Units: s]
    float planAge_ = std::numeric_limits<float>::max();
    bool planQueued_ = false;
    bool wasStopped_ = false;
    /// Reached the end of its last path.
    bool arrived_ = false;
    bool hasPath_ = false;
    PathStatus pathStatus_ = PathStatus::Invalid;
    /// Where the world last put the transform: any other position was set by game code.
    Vec3 syncedPosition_{0.f};
};

}  // namespace engine
