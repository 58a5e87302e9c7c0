#pragma once
// A weapon as the bot judges it, the way a player comes to know the weapons: which number it is, how
// strong, whether it beats bosses, and whether it is a vehicle for a while that runs enemies down. Each
// weapon's description says it; the bot's view gives it for the weapon held and for each pad's weapon.
#include "game/level/Hero.h"

struct BotWeapon {
    Hero::WeaponType id = Hero::WeaponType::Gun;
    /// Strength: the hand guns 0; a pad is worth paying when its weapon ranks above the one held.
    int rank = 0;
    /// It wins against bosses and brutes (the hand guns do not).
    bool beatsBosses = false;
    /// A vehicle for a while that runs enemies down (the tank): the bot drives into enemies while it
    /// lasts and pays no other pad meanwhile, and pays its pad only with enemies near it.
    bool rams = false;

    bool operator==(const BotWeapon&) const = default;
};
