#pragma once
// Finding and adding the nodes of a hero built by the "Hero" template, for the weapons that dress him:
// a part by name, a node made where the tree has none, and a weapon from a pad put on its body.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "game/level/Hero.h"

class HeroParts {
public:
    /// The first node named `name` at or below `root`, depth first, inactive ones included; nullptr
    /// when there is none.
    static engine::Transform* Find(engine::Transform& root, std::string_view name);
    /// The node `name` in the hero's tree, made under `parent` at local `at` when the tree has none.
    static engine::Transform& Ensure(engine::GameObject& hero, engine::Transform& parent, const std::string& name,
                                     engine::Vec3 at);

    /// A weapon of a pad (a PadWeapon) on the body `bodyName`: the body turns to aim and the range is
    /// measured from the muzzle `muzzleName` on the weapon's model `weaponName` (made when missing).
    /// nullptr when the hero has no such body.
    template <class Weapon>
    static Weapon* AddBodyWeapon(engine::GameObject& hero, Hero::WeaponType weapon, const char* bodyName,
                                 const char* weaponName, const char* muzzleName) {
        engine::Transform* body = Find(hero.transform(), bodyName);
        if (!body) return nullptr;
        engine::Transform* model = Find(hero.transform(), weaponName);
        auto& controller = body->gameObject().AddComponent<Weapon>();
        controller.weaponType = weapon;
        controller.player = *body;
        controller.playerGunPos = Ensure(hero, model ? *model : *body, muzzleName, engine::Vec3(0.f, 1.5f, 0.5f));
        return &controller;
    }
};
