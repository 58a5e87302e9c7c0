/*
 * Copies the level's set values onto the bullet pool first, then onto the matching parts in the
 * shoot controller's list, and runs the extras last.
 */
#include "game/player/WeaponTuning.h"

#include "game/weapons/HeroWeapon.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/ShootController.h"

void WeaponTuning::Apply() const {
    if (ObjectPool* pool = ObjectPool::Instance()) {
        // Tests presence, not value, so a set 0 is copied too.
        if (bulletSpeed) pool->bulletSpeed = bulletSpeed;
        if (bulletLifeTime) pool->bulletLifeTime = bulletLifeTime;
    }
    ShootController* shoot = ShootController::Instance();
    if (!shoot) return;
    for (const auto& [weapon, aim] : aims) {
        for (const auto& entry : shoot->weapons) {
            HeroWeapon* part = entry.Get();
            if (!part || part->weaponType != weapon) continue;
            if (aim.gunRange) part->gunRange = *aim.gunRange;
            if (aim.reloadTime) part->reloadTime = *aim.reloadTime;
        }
    }
    for (const auto& extra : extras) extra(*shoot);
}
