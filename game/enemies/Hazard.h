#pragma once
// A hazard strip: burning ground that ends the level the moment the hero stands in it (his feet inside
// its footprint), whatever he drives, while the level is being played. Enemies are not harmed by it.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class Hazard : public engine::Behaviour {
public:
    /// Half the strip's extent along its object's own X and Z. [Units: wu]
    engine::Vec2 half{2.f, 0.5f};

    /// Whether `point` (heights ignored) lies within the strip of `half` extents laid at `strip`.
    static bool Covers(const engine::Transform& strip, engine::Vec2 half, engine::Vec3 point);

protected:
    void Update() override;
};
