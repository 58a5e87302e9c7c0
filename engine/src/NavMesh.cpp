/*
 * Each query looks up the current engine's NavMeshWorld at the moment of the call and forwards to
 * it. Nothing is cached here, and with no engine or module the caller still gets a definite
 * answer.
 */
#include "engine/NavMesh.h"

#include "engine/Engine.h"
#include "engine/NavMeshWorld.h"

namespace engine {

namespace {
NavMeshWorld* World() { return Engine::HasCurrent() ? Engine::Current().FindModule<NavMeshWorld>() : nullptr; }
}  // namespace

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    corners.clear();
    NavMeshWorld* world = World();
    return world && world->CalculatePath(from, to, corners);
}

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, Vec3& hit) {
    NavMeshWorld* world = World();
    return world && world->SamplePosition(point, maxDistance, hit);
}

bool NavMesh::Raycast(Vec3 from, Vec3 to, Vec3& hit) {
    // Set before the lookup: without a world the result is true with hit at the start.
    hit = from;
    NavMeshWorld* world = World();
    return !world || world->Raycast(from, to, hit);
}

void NavMesh::Triangles(std::vector<Vec3>& corners) {
    corners.clear();
    if (const NavMeshWorld* world = World()) world->Triangles(corners);
}

bool NavMesh::IsBuilt() {
    NavMeshWorld* world = World();
    return world && world->hasMesh();
}

}  // namespace engine
