#pragma once
// Bakes the navigation mesh of a level at run time from the navigation-static primitives on its object
// and its descendants. One mesh is in use at a time: the latest bake replaces the one before, and the
// agents stay, re-placed on the new mesh where they stand. Switching the surface off (or destroying it)
// removes its mesh; switching it on again bakes again.
#include "engine/Behaviour.h"
#include "engine/NavMeshBuildSettings.h"

namespace engine {

class NavMeshSurface final : public Behaviour {
public:
    NavMeshSurface() = default;
    ~NavMeshSurface() override;

    NavMeshBuildSettings settings;

    /// Bakes now from the geometry as it stands (carving obstacles included) and makes the result the
    /// mesh in use. False, with a warning in the log, when nothing walkable came out; the previous mesh
    /// is gone either way.
    bool BuildNavMesh();
    /// Removes this surface's mesh if it is the one in use; agents stay and wait for the next mesh.
    void RemoveData();
    /// This surface's mesh is the one in use.
    bool hasData() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Baked since it was last switched on: switching on again bakes again.
    bool baked_ = false;
};

}  // namespace engine
