#pragma once
// One body the hero can take, one per weapon, as the player controller switches to it: the weapon's model
// with its animator, where the column of cubes goes on it, the effect shown while switching, the triggers
// of its three locomotion animations and how it moves and aims. Content makes one for every weapon from
// the weapon's description and hands it to the player controller when it builds the hero.
#include <string_view>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/level/Hero.h"

struct HeroBody {
    /// How a body moves, aims and comes and goes.
    enum class Style {
        /// Hand guns that aim by themselves (the body he starts with): the model turns to the movement, or
        /// to the guns' aim points while they fire.
        HandGuns,
        /// A weapon carried in both hands (the rocket launcher, the machine gun): the body turns to the
        /// movement, and while the weapon fires the hero runs forwards or backwards to its target.
        Carried,
        /// A vehicle for a while (the tank): it turns and fires by itself, plays no locomotion triggers,
        /// and gives back the weapon held before it when its time is up.
        Vehicle,
    };

    /// The triggers of one locomotion animation: while the weapon fires, and otherwise. Empty: none.
    struct Motion {
        std::string_view firing;
        std::string_view otherwise;
    };
    struct Motions {
        Motion idle;
        Motion run;
        Motion runBack;
    };

    /// The weapon the body carries.
    Hero::WeaponType weaponType = Hero::WeaponType::Gun;
    Style style = Style::HandGuns;
    Motions motions{};
    /// The model, shown while the weapon is held.
    engine::Ref<engine::GameObject> character{};
    /// The model's animator; none: no triggers (a vehicle).
    engine::Ref<engine::Animator> animator{};
    /// Where the column of cubes is drawn while the weapon is held; none: it stays where it is.
    engine::Ref<engine::Transform> stack{};
    /// Shown for a few seconds when the hero switches to this body.
    engine::Ref<engine::GameObject> effect{};
};
