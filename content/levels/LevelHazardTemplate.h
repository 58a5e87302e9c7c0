#pragma once
// Builds a hazard strip: an object named by its id or "Hazard", tagged "hazard", laid flat on the
// ground: a deep red bed with glowing orange bars across it, and the `Hazard` behaviour that ends the
// level when the hero stands in it. It has no collider: it blocks nothing and bullets fly over it.
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelHazard.h"

class LevelHazardTemplate {
public:
    /// Height of the bed above the ground it lies on. [Units: wu]
    static constexpr float BedHeight = 0.04f;

    static void Build(const LevelHazard& hazard, const LevelBuild& build);
};
