/*
 * Sets the layer rules on the current engine's physics world, so that engine must be running with
 * its physics module before Apply.
 */
#include "content/levels/PhysicsLayers.h"

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

void PhysicsLayers::Apply() {
    auto& physics = engine::Engine::Current().Module<engine::PhysicsWorld>();
    physics.IgnoreLayerCollision(Enemies, Enemies);
    physics.IgnoreLayerCollision(Enemies, Ground);
    physics.SetSwarmLayer(Enemies);
    physics.IgnoreLayerCollision(Bullets, Bullets);
    physics.SetSwarmLayer(Bullets);
}
