#pragma once
// A level's tuning of the hero's weapons, on the level's root: when the level wakes it sets the range
// and reload of each weapon it tunes on every part of that weapon the hero carries (both hand guns, the
// tank's twin guns), what a weapon tunes beyond its aim (the rocket's blast radius), and the bullets'
// speed and flight time on the bullet pool of the gameplay scene. A value left unset leaves the weapon
// as the hero was built with it.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "game/level/Hero.h"

class ShootController;

class WeaponTuning : public engine::Behaviour {
public:
    /// Range and time between shots of one weapon. [Units: wu, s]
    struct Aim {
        std::optional<float> gunRange;
        std::optional<float> reloadTime;
    };

    /// Each tuned weapon's aim, by weapon.
    std::vector<std::pair<Hero::WeaponType, Aim>> aims;
    /// What the tuned weapons set beyond their aim, on the hero's shoot controller.
    std::vector<std::function<void(ShootController&)>> extras;
    /// [Units: wu/s]
    std::optional<float> bulletSpeed;
    /// [Units: s]
    std::optional<float> bulletLifeTime;

    /// Sets the values on the weapons of the hero of the gameplay scene created last, and on its bullet
    /// pool; nothing where there is none.
    void Apply() const;

protected:
    void Awake() override { Apply(); }
};
