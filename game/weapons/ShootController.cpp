#include "game/weapons/ShootController.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "game/enemies/EnemiesController.h"
#include "game/level/LevelController.h"
#include "game/player/PlayerController.h"
#include "game/weapons/GunController.h"
#include "game/weapons/MachineGunController.h"
#include "game/weapons/RocketController.h"
#include "services/MySound.h"

namespace {

void AppendChildren(const engine::Ref<engine::Transform>& group, std::vector<engine::Ref<engine::Transform>>& list) {
    const engine::Transform* parent = group.Get();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) list.emplace_back(parent->GetChild(i));
}

}  // namespace

engine::Ref<ShootController> ShootController::_instance;

ShootController* ShootController::Instance() { return _instance.Get(); }

void ShootController::Awake() { _instance = this; }

void ShootController::StartGame() {
    const LevelController* level = LevelController::Instance();
    if (!level) return;
    AppendChildren(level->enemiesTransform, enemies);
    AppendChildren(level->bossTransform, enemies);
}

void ShootController::DestroyEnemy(const engine::Transform& enemy) {
    const engine::ObjectId id = enemy.Id();
    auto found = std::find_if(enemies.begin(), enemies.end(), [id](const auto& e) { return e.Id() == id; });
    if (found != enemies.end()) enemies.erase(found);
}

bool ShootController::IsGunShooting() const {
    return std::any_of(gunControllers.begin(), gunControllers.end(), [](const engine::Ref<GunController>& gun) {
        const GunController* g = gun.Get();
        return g && g->IsShooting;
    });
}

bool ShootController::IsRocketShooting() const {
    const RocketController* rocket = rocketController.Get();
    return rocket && rocket->IsShooting;
}

bool ShootController::IsMachineGunShooting() const {
    const MachineGunController* gun = machineGunController.Get();
    return gun && gun->IsShooting;
}

engine::Vec3 ShootController::EnemyTarget() const {
    const PlayerController* hero = PlayerController::Instance();
    if (!hero) return engine::Vec3(0.f);
    switch (hero->weaponType) {
        case PlayerController::WeaponType::Rocket:
            return rocketController ? rocketController->EnemyPos() : engine::Vec3(0.f);
        case PlayerController::WeaponType::MachineGun:
            return machineGunController ? machineGunController->EnemyPos() : engine::Vec3(0.f);
        case PlayerController::WeaponType::Gun:
        case PlayerController::WeaponType::Tank:
            break;
    }
    return engine::Vec3(0.f);
}

// A hit may kill and so shorten `enemies`: everyone within reach is gathered first, then hit once.
void ShootController::CheckRocketDame(engine::Vec3 rocketPos) {
    if (MySound* sound = MySound::Instance.Get()) sound->PlaySound(MySound::RocketImpact);
    std::vector<engine::Ref<EnemiesController>> targets = std::move(blastTargets_);
    targets.clear();
    for (const auto& entry : enemies) {
        const engine::Transform* enemy = entry.Get();
        if (!enemy || engine::Math::Distance(enemy->position(), rocketPos) > rocketDameRange) continue;
        if (auto* controller = enemy->gameObject().GetComponent<EnemiesController>()) targets.emplace_back(controller);
    }
    for (const auto& target : targets)
        if (EnemiesController* enemy = target.Get()) enemy->TakeDame();
    blastTargets_ = std::move(targets);
}

// Listed enemies mostly share one parent (their group): its matrix is made once per run of siblings
// instead of once per enemy, which is what world positions cost. Nothing moves during the walk.
engine::Transform* ShootController::NearestEnemy(engine::Vec3 from, float range) {
    const ShootController* shoot = Instance();
    if (!shoot) return nullptr;
    engine::Transform* best = nullptr;
    float bestDistance = range;
    const engine::Transform* parent = nullptr;
    glm::mat4 parentToWorld(1.f);
    for (const auto& entry : shoot->enemies) {
        engine::Transform* enemy = entry.Get();
        if (!enemy) continue;
        const engine::Transform* above = enemy->parent();
        if (above && above != parent) {
            parent = above;
            parentToWorld = above->localToWorldMatrix();
        }
        const engine::Vec3 at =
            above ? engine::Vec3(parentToWorld * engine::Vec4(enemy->localPosition(), 1.f)) : enemy->localPosition();
        const float distance = engine::Math::Distance(at, from);
        if (distance >= bestDistance) continue;
        bestDistance = distance;
        best = enemy;
    }
    return best;
}
