#pragma once
// Spins its object: every frame adds `speed` times the smoothed frame time to the local Euler angles.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace Kembra {

class RotateArbitrary : public engine::Behaviour {
public:
    /// Degrees per second about the local x, y and z axes; set by the level designer.
    engine::Vec3 speed{0.f};

protected:
    void Update() override;
};

}  // namespace Kembra
