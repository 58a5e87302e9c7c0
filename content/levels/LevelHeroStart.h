#pragma once
// Where the hero starts a level, and the pixel rate of his stack for this level.
#include <string_view>

#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelHeroStart {
    static constexpr std::string_view TypeName = "object";

    /// [Units: wu]
    engine::Vec3 position{0.f};
    /// A turn about +Y from +Z. [Units: degrees] 0 looks along +Z, 90 along +X.
    float facing = 0.f;
    int pixelRate = 5;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Where his feet stand; the point must lie over ground."), position);
        v(LevelField("facing").Degrees().Means("The way he looks at the start."), facing);
        v(LevelField("pixelRate")
              .OneOrMore()
              .Means("Pixels that one cube of his stack stands for (`PixelController::pixelRate`)."),
          pixelRate);
    }
    /// He must start over ground.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelHeroStart&) const = default;
};
