#pragma once
// The hero's machine gun, a weapon from a pad; its shot sounds "fire".
#include "game/weapons/PadWeapon.h"

class MachineGunController final : public PadWeapon {
protected:
    MySound::Sound ShotSound() const override { return MySound::Fire; }
};
