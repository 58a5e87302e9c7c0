/*
 * Bakes geometry collected from the game object into the world's single mesh, and removes that
 * mesh on disable or destruction unless another surface has baked since.
 */
#include "engine/NavMeshSurface.h"

#include "NavMeshGeometry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMeshWorld.h"

namespace engine {

NavMeshSurface::~NavMeshSurface() { RemoveData(); }

bool NavMeshSurface::BuildNavMesh() {
    // Stays set after RemoveData or a failed bake, so OnEnable bakes again.
    baked_ = true;
    return Engine::Current().Module<NavMeshWorld>().Bake(*this, NavMeshGeometry::Collect(gameObject()), settings);
}

void NavMeshSurface::RemoveData() {
    if (auto* world = Engine::Current().FindModule<NavMeshWorld>()) world->RemoveMesh(*this);
}

bool NavMeshSurface::hasData() const {
    auto* world = Engine::Current().FindModule<NavMeshWorld>();
    return world && world->IsMeshOf(*this);
}

void NavMeshSurface::OnEnable() {
    if (baked_) BuildNavMesh();
}

void NavMeshSurface::OnDisable() { RemoveData(); }

}  // namespace engine
