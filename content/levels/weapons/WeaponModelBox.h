#pragma once
// One box of a weapon's voxel model as a pad shows it, placed relative to the model. [Units: wu]
#include "engine/Math.h"

struct WeaponModelBox {
    engine::Vec3 position;
    engine::Vec3 size;
    engine::Color color;
};
