/*
 * Answers for the held weapon by matching each part's weaponType with the hero's, and applies the
 * rocket's blast to listed enemies. A bullet's end goes through ShotEnded to the held parts, and a
 * RocketController among them calls back into CheckRocketDame. References are resolved on each
 * call, and a part that is gone is skipped.
 */
#include "game/weapons/ShootController.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "game/enemies/EnemiesController.h"
#include "services/MySound.h"

// Null also when the current list is not a ShootController, so callers check the result.
ShootController* ShootController::Instance() { return dynamic_cast<ShootController*>(TargetList::Instance()); }

Hero::WeaponType ShootController::Held() {
    const Hero* hero = Hero::Instance();
    return hero ? hero->weaponType : Hero::WeaponType::Gun;
}

bool ShootController::IsShooting(Hero::WeaponType weapon) const {
    return std::any_of(weapons.begin(), weapons.end(), [weapon](const engine::Ref<HeroWeapon>& part) {
        const HeroWeapon* p = part.Get();
        return p && p->weaponType == weapon && p->IsShooting;
    });
}

HeroWeapon* ShootController::PartOf(Hero::WeaponType weapon) const {
    for (const auto& part : weapons)
        if (HeroWeapon* p = part.Get(); p && p->weaponType == weapon) return p;
    return nullptr;
}

engine::Vec3 ShootController::EnemyTarget() const {
    // Held() falls back to Gun, so the hero is tested first; otherwise a gun part would answer for
    // a missing hero.
    const HeroWeapon* held = Hero::Instance() ? PartOf(Held()) : nullptr;
    const std::optional<engine::Vec3> aim = held ? held->BodyAim() : std::nullopt;
    return aim.value_or(engine::Vec3(0.f));
}

void ShootController::ShotEnded(engine::Vec3 where) {
    const Hero::WeaponType held = Held();
    for (const auto& part : weapons)
        if (HeroWeapon* p = part.Get(); p && p->weaponType == held) p->ShotEnded(where);
}

bool ShootController::RunsDownEnemies() const {
    const HeroWeapon* held = Hero::Instance() ? PartOf(Held()) : nullptr;
    return held && held->RunsDownEnemies();
}

// A hit may kill and so shorten `enemies`: everyone within reach is gathered first, then hit once.
void ShootController::CheckRocketDame(engine::Vec3 rocketPos) {
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(MySound::RocketImpact);
    // Working on a local keeps this list intact should a hit set off another blast; clear() keeps
    // the capacity for reuse.
    std::vector<engine::Ref<EnemiesController>> targets = std::move(blastTargets_);
    targets.clear();
    for (const auto& entry : enemies) {
        const engine::Transform* enemy = entry.Get();
        if (!enemy || engine::Math::Distance(enemy->position(), rocketPos) > rocketDameRange) continue;
        if (auto* controller = enemy->gameObject().GetComponent<EnemiesController>()) targets.emplace_back(controller);
    }
    // Resolved again here, since an earlier hit may have removed a later target.
    for (const auto& target : targets)
        if (EnemiesController* enemy = target.Get()) enemy->TakeDame();
    blastTargets_ = std::move(targets);
}
