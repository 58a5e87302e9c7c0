#pragma once
// A rectangle on the ground, possibly turned: the footprint of a trigger the hero has to step into (a
// pad, the paying strip before a gap, the finish). The bot aims at its centre and tells from it when
// the hero is standing inside.
#include "engine/Math.h"

struct BotArea {
    engine::Vec3 centre{0.f};
    /// Half the extent along the rectangle's own X and Z axes. [Units: wu]
    engine::Vec2 half{0.5f};
    /// The rectangle's own X axis on the ground (unit length, world X and Z).
    engine::Vec2 axisX{1.f, 0.f};

    /// The footprint of a box of full `size` at `centre`, turned by `yawDegrees` about +Y.
    static BotArea Box(engine::Vec3 centre, engine::Vec3 size, float yawDegrees);
    /// Whether `point`, grown by `margin` on every side, overlaps the rectangle (heights ignored).
    bool Covers(engine::Vec3 point, float margin = 0.f) const;
    /// Distance on the ground from `point` to the rectangle; 0 inside. [Units: wu]
    float DistanceTo(engine::Vec3 point) const;
};
