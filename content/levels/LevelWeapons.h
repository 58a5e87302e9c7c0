#pragma once
// The level's tuning of the hero's weapons (the file's "weapons"): one field per registered weapon
// (WeaponKinds: "gun", "rocket", "machineGun", "tank" ...), each holding that weapon's own tuning record
// (its range and reload, and what else it tunes, such as the rocket's blast radius), and the speed and
// flight time of the bullets they all fire. It holds for the whole level, whichever pad the hero pays:
// each weapon is one object on the hero, and every weapon fires the same bullets. A field left out
// keeps the weapon as the hero is built with it, so a level without "weapons" plays as before.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/levels/LevelAnyRecord.h"
#include "content/levels/LevelBulletTuning.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelProblem.h"
#include "content/levels/LevelWeaponTuning.h"
#include "game/level/Hero.h"

class WeaponKind;

struct LevelWeapons {
    static constexpr std::string_view TypeName = "object";

    /// A tuning for every registered weapon, none of them giving anything.
    LevelWeapons();

    LevelBulletTuning bullet;

    /// The level's tuning of `weapon` as its own record type R; nullptr for a weapon that is not
    /// registered or whose tuning is another record.
    template <class R>
    R* Of(Hero::WeaponType weapon) {
        LevelAnyRecord* record = Find(weapon);
        return record ? record->As<R>() : nullptr;
    }
    template <class R>
    const R* Of(Hero::WeaponType weapon) const {
        return const_cast<LevelWeapons*>(this)->Of<R>(weapon);
    }

    template <class V>
    void Fields(V& v) {
        Fill();
        for (auto& [weapon, record] : tunings_)
            if (const WeaponKind* kind = KindOf(weapon)) v(FieldOf(*kind), record);
        v(LevelField("bullet").Means("The bullets every weapon fires; see [bullet](#bullet)."), bullet);
    }

    /// Whether the level tunes anything at all.
    bool Any() const { return *this != LevelWeapons{}; }
    /// What the level may get wrong in play: a weapon that reaches further than its bullets fly fires at
    /// enemies it never hits. One warning per such weapon, on "weapons.<weapon>.gunRange".
    void Warn(std::vector<LevelProblem>& warnings) const;
    /// Every weapon's tuning with the weapon it is for, in registry order.
    const std::vector<std::pair<Hero::WeaponType, LevelAnyRecord>>& tunings() const { return tunings_; }
    /// The registered weapon numbered `weapon`; nullptr once a test has taken it away.
    static const WeaponKind* KindOf(Hero::WeaponType weapon);

    /// The same bullets and, weapon by weapon, the same tuning (a weapon one of them does not list gives
    /// nothing there).
    bool operator==(const LevelWeapons& other) const;

private:
    /// Adds an empty tuning for every registered weapon that has none yet.
    void Fill();
    LevelAnyRecord* Find(Hero::WeaponType weapon);
    const LevelAnyRecord* Find(Hero::WeaponType weapon) const;
    static LevelField FieldOf(const WeaponKind& kind);

    std::vector<std::pair<Hero::WeaponType, LevelAnyRecord>> tunings_;
};
