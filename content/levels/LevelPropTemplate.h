#pragma once
// Builds a prop: an object named by its id or "Prop", tagged "prop", standing at its position and
// turned by its spin, holding the drawn voxel model (boxes and cylinders, no colliders) at its scale.
// A solid prop also has a child "Block", tagged "passable": an undrawn, navigation-static box with a
// solid collider over the model's footprint, at least BlockHeight high so that nothing climbs onto it.
#include "content/levels/LevelBox.h"
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelProp.h"
#include "content/levels/LevelShape.h"
#include "engine/Math.h"

class LevelPropTemplate {
public:
    /// The least height of a solid prop's block. [Units: wu]
    static constexpr float BlockHeight = 1.2f;

    /// The model's footprint (x, z) and height at scale 1. [Units: wu]
    static engine::Vec3 Extent(LevelProp::Model model);
    /// Where a solid prop's block stands in the level, turned with the prop.
    static LevelBox BlockOf(const LevelProp& prop);

    /// Its footprint in the colour of its largest voxel, for the map.
    static LevelShape Shape(const LevelProp& prop);

    static void Build(const LevelProp& prop, const LevelBuild& build);
};
