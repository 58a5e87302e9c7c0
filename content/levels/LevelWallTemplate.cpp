/*
 * Builds a wall's box and then takes one of two ways: a visible wall gets a coping and is done,
 * while any other is tagged and its drawing switched off.
 */
#include "content/levels/LevelWallTemplate.h"

#include "content/levels/LevelParts.h"

namespace {

/// How much of the way to white the coping's colour lies from the wall's.
constexpr float CapLightening = 0.35f;

void AddCap(engine::GameObject& wall, const LevelWall& record) {
    const engine::Vec3 size = record.box.size;
    // Half the wall plus half the cap rests the cap on the wall's top: for a wall 2 high its
    // centre is at 1.07.
    auto& cap = LevelParts::Child(wall.transform(), "cap", "cap",
                                  engine::Vec3(0.f, 0.5f * size.y + 0.5f * LevelWallTemplate::CapHeight, 0.f));
    const engine::Vec3 capSize(size.x + 2.f * LevelWallTemplate::CapOverhang, LevelWallTemplate::CapHeight,
                               size.z + 2.f * LevelWallTemplate::CapOverhang);
    // Each channel moves 35% of its way to 1, so 0.2 becomes 0.48. Alpha moves too, hence the
    // reset below.
    engine::Color color = record.color + (engine::Color(1.f) - record.color) * CapLightening;
    color.a = record.color.a;
    LevelParts::BoxShape(cap, capSize, color);
}

}  // namespace

void LevelWallTemplate::Build(const LevelWall& wall, const LevelBuild& build) {
    auto& object = LevelParts::StaticBox(build.parent, wall.id, "Wall", wall.box, wall.color);
    if (wall.passable) object.SetTag("passable");
    if (wall.visible) return AddCap(object, wall);
    object.SetTag("invisible");
    object.GetComponent<engine::Primitive>()->visible = false;
}
