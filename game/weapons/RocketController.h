#pragma once
// The hero's rocket launcher, a weapon from a pad; its shot sounds "rocket_fire". A bullet that hits an
// enemy while the hero holds it also deals the shoot controller's area damage.
#include "game/weapons/PadWeapon.h"

class RocketController final : public PadWeapon {
protected:
    MySound::Sound ShotSound() const override { return MySound::RocketFire; }
};
