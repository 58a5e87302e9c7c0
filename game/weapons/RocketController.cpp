/*
 * Turns a shot's end into area damage through the scene's coordinator.
 */
#include "game/weapons/RocketController.h"

#include "game/weapons/ShootController.h"

void RocketController::ShotEnded(engine::Vec3 where) {
    if (ShootController* shoot = ShootController::Instance()) shoot->CheckRocketDame(where);
}
