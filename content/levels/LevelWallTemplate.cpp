#include "content/levels/LevelWallTemplate.h"

#include "content/levels/LevelParts.h"

void LevelWallTemplate::Build(const LevelWall& wall, const LevelBuild& build) {
    auto& object = LevelParts::StaticBox(build.parent, wall.id, "Wall", wall.box, wall.color);
    if (wall.passable) object.SetTag("passable");
    if (wall.visible) return;
    object.SetTag("invisible");
    object.GetComponent<engine::Primitive>()->visible = false;
}
