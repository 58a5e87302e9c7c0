#pragma once
// The weapons the game knows, in the order they are registered: the hand guns he starts with first, then
// the weapons of the pads. That order is the order of the hero's bodies, of the level's "weapons" and of
// the guide's lists. The built-in weapons register themselves on first use of Instance(); a test may add
// a weapon of its own before it builds a hero or reads a level that uses it, and take it away after.
// Register weapons on the main thread, before reading levels or building heroes.
#include <memory>
#include <string_view>
#include <vector>

#include "content/levels/LevelChoice.h"
#include "content/levels/weapons/WeaponKind.h"
#include "content/levels/weapons/WeaponKindOf.h"
#include "game/level/Hero.h"

class WeaponKinds {
public:
    /// The game's weapons: the built-in ones, and any a test added.
    static WeaponKinds& Instance();
    /// A list with the built-in weapons only.
    static WeaponKinds BuiltIn();

    /// Adds the weapon of the description `W`; false, and nothing changes, when its number or its name is
    /// taken already.
    template <class W>
    bool Register() {
        return Add(std::make_unique<WeaponKindOf<W>>());
    }
    bool Add(std::unique_ptr<const WeaponKind> kind);
    /// Takes the weapon numbered `id` away again; false when there is none.
    bool Remove(Hero::WeaponType id);

    /// The weapon numbered `id`, or named `name`; nullptr when there is none.
    const WeaponKind* Find(Hero::WeaponType id) const;
    const WeaponKind* Find(std::string_view name) const;
    /// The name of weapon `id`, or "?" for a number no weapon has.
    std::string_view NameOf(Hero::WeaponType id) const;
    const std::vector<std::unique_ptr<const WeaponKind>>& all() const { return kinds_; }
    /// The weapons pads sell, by name, in order: the choices of a pad's "weaponType".
    const std::vector<LevelChoice<Hero::WeaponType>>& PadChoices() const { return padChoices_; }

private:
    WeaponKinds() = default;
    void AddBuiltIns();
    void Listed();

    std::vector<std::unique_ptr<const WeaponKind>> kinds_;
    std::vector<LevelChoice<Hero::WeaponType>> padChoices_;
};
