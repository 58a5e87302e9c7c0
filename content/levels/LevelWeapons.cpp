/*
 * Holds one tuning record per registered weapon in a single list, and compares and checks levels
 * through it. The list is filled from the weapon registry at construction and topped up whenever
 * the fields are visited, and every lookup, comparison and warning reads it.
 */
#include "content/levels/LevelWeapons.h"

#include "content/levels/LevelText.h"
#include "content/levels/weapons/WeaponKinds.h"

LevelWeapons::LevelWeapons() { Fill(); }

void LevelWeapons::Fill() {
    // Safe to repeat: a weapon already listed keeps its record, and only newly registered ones are
    // appended.
    for (const auto& kind : WeaponKinds::Instance().all())
        if (!Find(kind->Id())) tunings_.emplace_back(kind->Id(), kind->NewTuning());
}

const WeaponKind* LevelWeapons::KindOf(Hero::WeaponType weapon) { return WeaponKinds::Instance().Find(weapon); }

// The pointer goes into the vector, so it must not be kept across a Fill that may append.
LevelAnyRecord* LevelWeapons::Find(Hero::WeaponType weapon) {
    for (auto& [id, record] : tunings_)
        if (id == weapon) return &record;
    return nullptr;
}

const LevelAnyRecord* LevelWeapons::Find(Hero::WeaponType weapon) const {
    return const_cast<LevelWeapons*>(this)->Find(weapon);
}

LevelField LevelWeapons::FieldOf(const WeaponKind& kind) { return kind.TuningField(); }

bool LevelWeapons::operator==(const LevelWeapons& other) const {
    if (bullet != other.bullet) return false;
    // Looks only at what `a` lists, so equality needs it in both directions. A weapon missing from
    // `b` is compared with a fresh, empty record.
    const auto covered = [](const LevelWeapons& a, const LevelWeapons& b) {
        for (const auto& [weapon, record] : a.tunings_) {
            const LevelAnyRecord* theirs = b.Find(weapon);
            const WeaponKind* kind = KindOf(weapon);
            // Without a registered kind there is nothing to make that empty record from, and
            // `kind` would be null below.
            if (!theirs && !kind) continue;
            if (!(record == (theirs ? *theirs : kind->NewTuning()))) return false;
        }
        return true;
    };
    return covered(*this, other) && covered(other, *this);
}

void LevelWeapons::Warn(std::vector<LevelProblem>& warnings) const {
    const float flight = bullet.Flight();
    for (const auto& [weapon, record] : tunings_) {
        const WeaponKind* kind = KindOf(weapon);
        if (!kind) continue;
        const float range = kind->AimOf(record).Range();
        if (range <= flight) continue;
        warnings.push_back(
            {"weapons." + std::string(kind->TuningField().key) + ".gunRange",
             "reaches " + LevelText::Number(range) + " units, but bullets fly only " + LevelText::Number(flight) +
                 " (bullet speed " + LevelText::Number(bullet.speed.value_or(LevelBulletTuning::DefaultSpeed)) +
                 " x lifeTime " + LevelText::Number(bullet.lifeTime.value_or(LevelBulletTuning::DefaultLifeTime)) +
                 "): it fires at enemies its shots never reach"});
    }
}
