#pragma once
// The hero's rocket launcher, a weapon from a pad; its shot sounds "rocket_fire". While the hero holds
// it, every bullet that ends on something (whichever weapon fired it) also deals the shoot controller's
// area damage around what it hit.
#include "game/weapons/PadWeapon.h"

class RocketController final : public PadWeapon {
public:
    void ShotEnded(engine::Vec3 where) override;

protected:
    MySound::Sound ShotSound() const override { return MySound::RocketFire; }
};
