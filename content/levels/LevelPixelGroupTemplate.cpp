/*
 * Builds a group's parent object and hangs one piece under it for each computed position, writing
 * the collection time to both the marker and the Pixels component.
 */
#include "content/levels/LevelPixelGroupTemplate.h"

#include "content/levels/LevelParts.h"
#include "content/levels/LevelPixelTemplate.h"
#include "game/level/LevelMarker.h"
#include "game/pixels/Pixels.h"

void LevelPixelGroupTemplate::Build(const LevelPixelGroup& group, const LevelBuild& build) {
    auto& object = LevelParts::Child(build.parent, group.id, "Pixels", group.position);
    auto& marker = object.AddComponent<LevelMarker>("pixelGroup");
    marker.fields["timeToCollect"] = group.timeToCollect;
    object.AddComponent<Pixels>().timeToCollect = group.timeToCollect;
    // PiecePositions already includes the group's position; as Piece takes a local one, leaving it
    // in would add it twice.
    for (const engine::Vec3 position : group.PiecePositions())
        LevelPixelTemplate::Piece(object.transform(), "Pixel", position - group.position, group.color);
}
