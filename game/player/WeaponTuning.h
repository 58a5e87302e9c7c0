#pragma once
// A level's tuning of the hero's weapons, on the level's root: when the level wakes it sets the range
// and reload of the hand guns, the rocket launcher, the machine gun and the tank, the rocket's blast
// radius and the bullets' speed and flight time on the hero and the bullet pool of the gameplay scene.
// A value left unset leaves the weapon as the hero was built with it.
#include <optional>

#include "engine/Behaviour.h"

class WeaponTuning : public engine::Behaviour {
public:
    /// Range and time between shots of one weapon. [Units: wu, s]
    struct Aim {
        std::optional<float> gunRange;
        std::optional<float> reloadTime;
    };

    Aim gun;
    Aim rocket;
    Aim machineGun;
    Aim tank;
    /// [Units: wu]
    std::optional<float> rocketDameRange;
    /// [Units: wu/s]
    std::optional<float> bulletSpeed;
    /// [Units: s]
    std::optional<float> bulletLifeTime;

    /// Sets the values on the weapons of the hero of the gameplay scene created last, and on its bullet
    /// pool; nothing where there is none.
    void Apply() const;

protected:
    void Awake() override { Apply(); }

private:
    template <class Weapon>
    static void Tune(Weapon& weapon, const Aim& aim) {
        if (aim.gunRange) weapon.gunRange = *aim.gunRange;
        if (aim.reloadTime) weapon.reloadTime = *aim.reloadTime;
    }
};
