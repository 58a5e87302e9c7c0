#pragma once
// One weapon of the hero as the game sees it, whatever its description: its number and name, its body
// on the hero and the behaviours that fire it, its model on a pad, its tuning in a level file, and what
// the bot knows of it. WeaponKindOf makes one from a weapon's description; WeaponKinds holds the weapons
// the game knows.
#include <span>
#include <string_view>

#include "content/levels/LevelAnyRecord.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelWeaponTuning.h"
#include "content/levels/weapons/HeroBuild.h"
#include "content/levels/weapons/WeaponModelBox.h"
#include "engine/GameObject.h"
#include "game/bot/BotWeapon.h"
#include "game/level/Hero.h"
#include "game/player/WeaponTuning.h"
#include "game/weapons/ShootController.h"

class WeaponKind {
public:
    virtual ~WeaponKind() = default;

    /// Its number: the hero's `weaponType` while he holds it, a pad's `weaponType`.
    virtual Hero::WeaponType Id() const = 0;
    /// Its name in level files (a pad's "weaponType"), traces and the guide ("Rocket").
    virtual std::string_view Name() const = 0;
    /// Pads sell it (the hand guns he starts with are sold by none).
    virtual bool OnPads() const = 0;
    /// What the bot knows of it.
    virtual BotWeapon ForBot() const = 0;

    /// Builds its body on the hero the "Hero" template is building and adds it to his bodies.
    virtual void BuildBody(HeroBuild& build) const = 0;
    /// Puts the behaviours that fire it on the hero's built body and hands them to `shoot`.
    virtual void Arm(engine::GameObject& hero, ShootController& shoot) const = 0;
    /// Its model on a pad; empty for a weapon no pad sells.
    virtual std::span<const WeaponModelBox> PadModel() const = 0;

    /// Its field in the level's "weapons": the key and the guide's meaning.
    virtual LevelField TuningField() const = 0;
    /// A tuning of it that gives nothing (every field left out).
    virtual LevelAnyRecord NewTuning() const = 0;
    /// The range and reload that `tuning` (one of its own) gives.
    virtual const LevelWeaponTuning& AimOf(const LevelAnyRecord& tuning) const = 0;
    /// Adds what `tuning` (one of its own) sets in play to the level's `into`.
    virtual void Tune(const LevelAnyRecord& tuning, WeaponTuning& into) const = 0;
};
