#pragma once
// The navigation module of an engine: holds the navigation mesh in use, the crowd of agents on it and
// the carving obstacles, and answers path queries. At the navigation stage of every frame (before
// physics and Update) it re-bakes when a carving obstacle changed, plans the paths asked for (a few per
// frame, oldest request first), moves every agent, and puts their transforms where the agents are.
// Components register themselves while they are enabled on an active object. Reach it with
// Engine::Current().Module<NavMeshWorld>(); Recast and Detour stay inside its source file.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/Math.h"

namespace engine {

class NavMeshAgent;
class NavMeshGeometry;
class NavMeshObstacle;
class NavMeshSurface;
struct NavMeshBuildSettings;

class NavMeshWorld final : public EngineModule {
public:
    /// Search iterations (polygons opened) the agents' path planning may use per frame; a search that
    /// needs more goes on in the next frame, and the requests behind it wait, in order.
    static constexpr int kPlanIterationsPerFrame = 4096;

    /// Hooks the agent update into the current engine's navigation stage.
    NavMeshWorld();
    ~NavMeshWorld() override;

    /// Runs one navigation stage now with `deltaTime` seconds (the stage hook passes the frame's game
    /// time; 0 re-bakes and plans but moves nothing).
    void Update(float deltaTime);

    bool hasMesh() const;
    /// Polygons of the mesh in use (0 without one).
    int polygonCount() const;
    /// Agents registered (enabled on active objects), on the mesh or waiting for one.
    std::size_t agentCount() const;
    /// Of those, the agents walking a flow field shared with others bound for the same place.
    std::size_t fieldAgentCount() const;
    /// See NavMesh::Triangles.
    void Triangles(std::vector<Vec3>& corners) const;

    /// See NavMesh::CalculatePath, NavMesh::SamplePosition, NavMesh::Raycast.
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
    bool SamplePosition(Vec3 point, float maxDistance, Vec3& hit);
    bool Raycast(Vec3 from, Vec3 to, Vec3& hit);

    // --- used by the components themselves ---
    bool Bake(NavMeshSurface& surface, NavMeshGeometry geometry, const NavMeshBuildSettings& settings);
    void RemoveMesh(const NavMeshSurface& surface);
    bool IsMeshOf(const NavMeshSurface& surface) const;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    bool Warp(NavMeshAgent& agent, Vec3 position);
    void DropPath(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
