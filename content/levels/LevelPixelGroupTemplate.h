#pragma once
// Builds a pixel group: an object named by its id or "Pixels" with the `Pixels` behaviour and a
// LevelMarker holding its collection delay, and its pieces ("Pixel") as children at their places
// relative to it.
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelPixelGroup.h"

class LevelPixelGroupTemplate {
public:
    static void Build(const LevelPixelGroup& group, const LevelBuild& build);
};
