/*
 * Copies the level's optional values onto live objects found through two singletons, each of which
 * may be absent on its own: without a pool only the bullet values are skipped, without a
 * coordinator the call ends after them.
 */
#include "game/player/WeaponTuning.h"

#include "engine/GameObject.h"
#include "game/player/TankController.h"
#include "game/weapons/GunController.h"
#include "game/weapons/MachineGunController.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/RocketController.h"
#include "game/weapons/ShootController.h"

void WeaponTuning::Apply() const {
    if (ObjectPool* pool = ObjectPool::Instance()) {
        // The whole optional is stored, not its value, and the pool applies it at each handout, so
        // bullets already flying keep their old speed.
        if (bulletSpeed) pool->bulletSpeed = bulletSpeed;
        if (bulletLifeTime) pool->bulletLifeTime = bulletLifeTime;
    }
    ShootController* shoot = ShootController::Instance();
    if (!shoot) return;
    for (const auto& hand : shoot->gunControllers)
        if (GunController* weapon = hand.Get()) Tune(*weapon, gun);
    if (RocketController* weapon = shoot->rocketController.Get()) Tune(*weapon, rocket);
    if (MachineGunController* weapon = shoot->machineGunController.Get()) Tune(*weapon, machineGun);
    // Tanks are searched for beneath the coordinator's object instead of being referenced by it,
    // so several would all be tuned alike.
    for (TankController* weapon : shoot->gameObject().GetComponentsInChildren<TankController>(true))
        Tune(*weapon, tank);
    if (rocketDameRange) shoot->rocketDameRange = *rocketDameRange;
}
