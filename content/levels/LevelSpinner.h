#pragma once
// A spinner: a striped bar that turns about a post at its middle, a little above the ground, sweeping a
// circle that is painted on the ground. The bar touching the hero ends the level; enemies pass under it
// unharmed. It turns from the level's start, so a player times his run past it, or goes round the circle.
#include <string>
#include <string_view>

#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelSpinner {
    static constexpr std::string_view Kind = "spinner";

    /// Object name in the level; empty: none given.
    std::string id;
    /// Foot of the post, on the ground's top. [Units: wu]
    engine::Vec3 position{0.f};
    /// Full length of the bar, which turns about its middle: it sweeps a circle of half this radius. [Units: wu]
    float length = 5.f;
    /// How fast it turns; the sign gives the way (positive turns from +Z towards +X). [Units: degrees/s]
    float speed = 90.f;
    /// Where the bar points at the start. [Units: degrees]
    float yaw = 0.f;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Foot of the post at its middle; must be on the top of ground."),
          position);
        v(LevelField("length").Units().From(2.f, 10.f).Means("Full length of the bar; it sweeps a circle of half this "
                                                             "radius."),
          length);
        v(LevelField("speed")
              .From(-240.f, 240.f)
              .Means("Degrees a second it turns (negative: the other way); 0 stands "
                     "still."),
          speed);
        v(LevelField("yaw").Degrees().Means("Where the bar points at the start."), yaw);
    }
    /// The post must stand on the top of ground.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelSpinner&) const = default;
};
