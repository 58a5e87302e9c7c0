/*
 * Turns one ground record into a static box, then puts it on the ground layer and sets its tile
 * size.
 */
#include "content/levels/LevelGroundTemplate.h"

#include "content/levels/LevelParts.h"
#include "content/levels/PhysicsLayers.h"

void LevelGroundTemplate::Build(const LevelGround& ground, const LevelBuild& build) {
    auto& object = LevelParts::StaticBox(build.parent, ground.id, "Ground", ground.box, ground.color);
    object.SetLayer(PhysicsLayers::Ground);
    // The pointer is used without a test, so StaticBox must have given the object a Primitive.
    object.GetComponent<engine::Primitive>()->tileSize = TileSize;
}
