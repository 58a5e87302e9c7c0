/*
 * The weapons search the inherited enemy list themselves and keep their own results; the queries
 * here only read those, treating a missing weapon as idle. Damage runs the other way: a bullet
 * reports an impact to CheckRocketDame, which turns the list into hits.
 */
#include "game/weapons/ShootController.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "game/enemies/EnemiesController.h"
#include "game/level/Hero.h"
#include "game/weapons/GunController.h"
#include "game/weapons/MachineGunController.h"
#include "game/weapons/RocketController.h"
#include "services/MySound.h"

// The instance is the one TargetList holds; if that is some other kind of list, or null, the cast
// gives nullptr.
ShootController* ShootController::Instance() { return dynamic_cast<ShootController*>(TargetList::Instance()); }

bool ShootController::IsGunShooting() const {
    return std::any_of(gunControllers.begin(), gunControllers.end(), [](const engine::Ref<GunController>& gun) {
        const GunController* g = gun.Get();
        return g && g->IsShooting;
    });
}

// The flag changes only when the weapon searches, which it does once reloaded, so between shots it
// still tells the previous result.
bool ShootController::IsRocketShooting() const {
    const RocketController* rocket = rocketController.Get();
    return rocket && rocket->IsShooting;
}

bool ShootController::IsMachineGunShooting() const {
    const MachineGunController* gun = machineGunController.Get();
    return gun && gun->IsShooting;
}

// The position is not cleared when the target leaves, and the origin also stands for a weapon that
// has not fired yet. Callers should pair it with the matching shooting query.
engine::Vec3 ShootController::EnemyTarget() const {
    const Hero* hero = Hero::Instance();
    if (!hero) return engine::Vec3(0.f);
    switch (hero->weaponType) {
        case Hero::WeaponType::Rocket:
            return rocketController ? rocketController->EnemyPos() : engine::Vec3(0.f);
        case Hero::WeaponType::MachineGun:
            return machineGunController ? machineGunController->EnemyPos() : engine::Vec3(0.f);
        case Hero::WeaponType::Gun:
        case Hero::WeaponType::Tank:
            break;
    }
    return engine::Vec3(0.f);
}

// A hit may kill and so shorten `enemies`: everyone within reach is gathered first, then hit once.
void ShootController::CheckRocketDame(engine::Vec3 rocketPos) {
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(MySound::RocketImpact);
    // The buffer is moved out of the member while hits are dealt, so a nested call would fill its
    // own vector and not disturb this loop.
    std::vector<engine::Ref<EnemiesController>> targets = std::move(blastTargets_);
    targets.clear();
    for (const auto& entry : enemies) {
        const engine::Transform* enemy = entry.Get();
        // Height counts in the distance: with a range of 2, an enemy 1.5 across and 1.5 up is
        // about 2.12 away and is spared.
        if (!enemy || engine::Math::Distance(enemy->position(), rocketPos) > rocketDameRange) continue;
        if (auto* controller = enemy->gameObject().GetComponent<EnemiesController>()) targets.emplace_back(controller);
    }
    // Each reference is tested again because an earlier hit may have destroyed a later target.
    for (const auto& target : targets)
        if (EnemiesController* enemy = target.Get()) enemy->TakeDame();
    blastTargets_ = std::move(targets);
}
