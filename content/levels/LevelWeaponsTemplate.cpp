/*
 * Turns the level's weapon tuning into one component on the root: each registered kind writes its
 * own record into it, then the bullet values follow.
 */
#include "content/levels/LevelWeaponsTemplate.h"

#include "content/levels/weapons/WeaponKind.h"
#include "game/player/WeaponTuning.h"

void LevelWeaponsTemplate::Build(const LevelWeapons& weapons, engine::GameObject& root) {
    if (!weapons.Any()) return;
    auto& tuning = root.AddComponent<WeaponTuning>();
    for (const auto& [weapon, record] : weapons.tunings())
        if (const WeaponKind* kind = LevelWeapons::KindOf(weapon)) kind->Tune(record, tuning);
    tuning.bulletSpeed = weapons.bullet.speed;
    tuning.bulletLifeTime = weapons.bullet.lifeTime;
}
