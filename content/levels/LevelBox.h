#pragma once
// An upright box in a level: a piece of ground or wall, the finish volume, a bridge's contact, barrier
// or deck. Positions are world positions (never relative to another element).
#include "engine/Math.h"

struct LevelBox {
    /// Centre of the box. [Units: wu]
    engine::Vec3 position{0.f};
    /// Full extent along the box's own axes. [Units: wu] [Limit: each > 0]
    engine::Vec3 size{1.f};
    /// Turn about +Y. [Units: degrees] Positive turns +Z towards +X.
    float yaw = 0.f;

    /// Whether `point` lies over or under the box's footprint (its extent in X and Z, any height).
    bool Covers(engine::Vec3 point) const;
    /// Whether `point` lies inside the box (faces included).
    bool Contains(engine::Vec3 point) const;

    bool operator==(const LevelBox&) const = default;

private:
    /// `point` in the box's own frame, its centre at the origin.
    engine::Vec3 Local(engine::Vec3 point) const;
};
