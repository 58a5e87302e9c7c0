#pragma once
// The level's "weapons" in play: a WeaponTuning on the level's root with the values the file gives, so
// that they reach the hero's weapons and the bullet pool when the level wakes. Nothing for a level that
// tunes nothing.
#include "content/levels/LevelWeapons.h"
#include "engine/GameObject.h"

class LevelWeaponsTemplate {
public:
    static void Build(const LevelWeapons& weapons, engine::GameObject& root);
};
