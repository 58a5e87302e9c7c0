/*
 * Keeps the obstacle listed with the world while it is enabled, and gives its box as eight world
 * corners, from which the world carves the mesh.
 */
#include "engine/NavMeshObstacle.h"

#include "engine/Engine.h"
#include "engine/NavMeshWorld.h"
#include "engine/Transform.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
    if (auto* world = Engine::Current().FindModule<NavMeshWorld>()) world->Unregister(*this);
}

void NavMeshObstacle::OnEnable() { Engine::Current().Module<NavMeshWorld>().Register(*this); }

void NavMeshObstacle::OnDisable() {
    if (auto* world = Engine::Current().FindModule<NavMeshWorld>()) world->Unregister(*this);
}

void NavMeshObstacle::WorldCorners(Vec3 (&corners)[8]) const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives (+h.x, -h.y, +h.z).
        const Vec3 local = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corners[i] = Vec3(toWorld * Vec4(local, 1.f));
    }
}

}  // namespace engine
